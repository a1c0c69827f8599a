#include "logic/ege15model.h"

#include "logic/numberanswer.h"

TEge15Model::TEge15Model(QObject *parent) : TExerciseModel(1, LevelCount, parent) {}

void TEge15Model::Pose(RandomSource &random) {
    task_ = DrawEge15Task(Level(), random);
    MarkPosed();
}

QStringList TEge15Model::ExpectedAnswer() const {
    return HasTask() ? QStringList{QString::number(task_.answer)} : QStringList{};
}

const Verdict &TEge15Model::Judge(const QString &typed, QString *note) {
    QString ignored;
    if (note == nullptr) note = &ignored;
    note->clear();
    Verdict verdict;
    verdict.levelAfter = Level();
    if (!AwaitsAnswer()) return Conclude(verdict);
    // Text that is no number is refused before it is judged.
    const std::optional<qint64> number = ReadNumberAnswer(typed, note);
    if (!number) return Conclude(verdict);
    typed_ = typed.trimmed();
    const bool right = *number == task_.answer;
    verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
    verdict.numberWrong = !right;
    verdict.levelAfter = Level() + (right ? 1 : -1);
    if (!right) verdict.why = Ege15Why(task_, *number);
    return Conclude(verdict);
}

CheckRecord TEge15Model::RecordOf(const Verdict &verdict) const {
    return {ExerciseKind::Ege15, verdict.levelBefore, verdict.levelAfter,
            task_.text,          verdict.IsRight(),   typed_};
}
