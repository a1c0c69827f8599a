/*
 * Poses a chosen word problem, collects the pupil's sector digits and judges them against the
 * task's masks. Open draws the counts and fixes the hidden answer, SetEntry fills the rows, Judge
 * compares them and Close ends the task. Two numbers track the task: current_ falls back to NoTask
 * on Close, while shown_ keeps the last task, so its texts and circle count stay readable.
 */
#include "logic/sectormodel.h"

#include "logic/random.h"

TSectorModel::TSectorModel(QObject *parent) : TExerciseModel(0, 0, parent) {}

const SectorTask &TSectorModel::Task() const {
    static const SectorTask none;
    return shown_ >= 1 && shown_ <= SectorTaskCapacity ? SectorTasks[size_t(shown_ - 1)] : none;
}

// A number out of range or a task without questions returns before anything changes, so a task
// open until then stays open.
void TSectorModel::Open(int t, RandomSource &random) {
    if (t < 1 || t > SectorTaskCapacity || SectorTasks[size_t(t - 1)].QuestionCount == 0) return;
    current_ = shown_ = t;
    const SectorTask &task = Task();
    const SectorNumbers numbers = DrawSectorNumbers(random, t);
    counts_ = numbers.counts;
    hidden_ = numbers.hidden;
    // Fixed once here, so Judge and ExpectedAnswer use the same number. With question 3 of task 3
    // hidden, mask 00001100 adds counts_[4] and counts_[5].
    expected_ = SumRegionCounts(task.Masks[size_t(hidden_ - 1)], counts_);
    MarkPosed();
}

void TSectorModel::Resume() {
    if (current_ != NoTask) emit Resumed();
}

void TSectorModel::Close() {
    current_ = NoTask;
    emit Closed();
}

QString TSectorModel::QuestionText(int k) const {
    if (k < 1 || k > Task().QuestionCount) return {};
    return SectorQuestionText(Task(), k, counts_, k == hidden_);
}

QString TSectorModel::TaskText() const {
    QStringList lines;
    for (int k = 1; k <= Task().QuestionCount; ++k) lines << QuestionText(k);
    return lines.join(QLatin1Char('\n'));
}

QStringList TSectorModel::ExpectedAnswer() const {
    QStringList answers;
    if (current_ == NoTask) return answers;
    for (int k = 1; k <= Task().QuestionCount; ++k) answers << Task().Masks[size_t(k - 1)];
    return answers << expected_;
}

void TSectorModel::SetSelectedRow(int row) {
    selectedRow_ = row;
    emit SelectedRowChanged(row);
}

QString TSectorModel::Entry(int k, int j) const {
    if (k < 1 || k > SectorTask::QuestionCapacity || j < 1 || j > SectorCount) return {};
    return entries_[size_t(k - 1)][size_t(j - 1)];
}

void TSectorModel::SetEntry(int k, int j, const QString &text) {
    if (k < 1 || k > SectorTask::QuestionCapacity || j < 1 || j > SectorCount) return;
    QString &entry = entries_[size_t(k - 1)][size_t(j - 1)];
    // Unchanged text emits nothing, so a listener that writes the same text back does not start a
    // loop.
    if (entry == text) return;
    entry = text;
    emit EntryChanged(k, j);
}

const Verdict &TSectorModel::Judge(const QString &number) {
    Verdict verdict;
    // Kept before the verdict is concluded, because RecordOf puts it in the record.
    typed_ = number;
    verdict.levelAfter = Level();
    if (current_ != NoTask) {
        const SectorTask &task = Task();
        bool allMatch = true;
        for (int k = 1; k <= task.QuestionCount; ++k) {
            RegionString wrong;
            for (int j = 1; j <= SectorCount; ++j) {
                // A two-variable task hides sectors 4 to 7, whose digits always
                // equal those of the sectors they share an area with.
                const bool shown = task.HasThirdTerm() || j < 4 || j > 7;
                // An entry must be exactly the one mask digit, so a blank cell is wrong even where
                // the digit is 0.
                const bool differs =
                    shown && Entry(k, j) != task.Masks[size_t(k - 1)].mid(j - 1, 1);
                wrong += DigitText(differs);
                allMatch = allMatch && !differs;
            }
            verdict.wrongRegions << wrong;
        }
        // Compared as text, so 030 does not match 30.
        verdict.numberWrong = number != expected_;
        verdict.outcome =
            allMatch && !verdict.numberWrong ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
    }
    return Conclude(verdict);
}

CheckRecord TSectorModel::RecordOf(const Verdict &verdict) const {
    // Every question with its number, the asked one with "=?": the row
    // then reads alone.
    QStringList questions;
    for (int k = 1; k <= Task().QuestionCount; ++k) questions << QuestionText(k);
    const QString asked = QStringLiteral("Задача ") + QString::number(current_) +
                          QStringLiteral(": ") + questions.join(QStringLiteral("; "));
    return {ExerciseKind::Sectors, current_, current_, asked, verdict.IsRight(), typed_};
}
