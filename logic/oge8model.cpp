/*
 * Runs a graded series of search-query tasks: Pose draws a task at the current level into task_,
 * and Judge reads the typed number, compares it with the task's answer and hands a verdict to the
 * base class through Conclude. The coloured sectors never decide right or wrong; they only shape
 * the explanation of a wrong number. Judge fills typed_ before Conclude, and RecordOf takes it
 * from there.
 */
#include "logic/oge8model.h"

#include <QStringList>

#include "logic/numberanswer.h"
#include "logic/regionwhy.h"

namespace {

// The sectors coloured otherwise than the query covers, each placed in the
// task's words; or, with them right or none coloured, that the number differs.
QString WrongWhy(const Oge8Task &task, const RegionString &coloured) {
    // With nothing coloured, the loop below would report each covered sector as missed, so only
    // the number is mentioned.
    if (!coloured.contains(QLatin1Char('1'))) return QStringLiteral("число страниц другое");
    const RegionDiagram diagram =
        task.words.size() == 2 ? RegionDiagram::TwoCircles : RegionDiagram::ThreeCircles;
    QStringList extra, missing;
    for (int r = 0; r < RegionCount(diagram); ++r) {
        const int position = RegionPosition(diagram, r);
        // The colouring is indexed by string position, not by r, and a colouring too short to
        // reach the position counts as unshaded there.
        const bool shaded = position < coloured.size() && IsSetDigit(coloured[position]);
        if (shaded == IsSetDigit(task.asked.regions[position])) continue;
        (shaded ? extra : missing) << RegionPlace(diagram, r, task.words);
    }
    QStringList why;
    for (const QString &place : extra) why << QStringLiteral("закрашен лишний сектор: ") + place;
    for (const QString &place : missing) why << QStringLiteral("не закрашен сектор: ") + place;
    if (why.isEmpty()) return QStringLiteral("запрос закрашен верно, а число страниц другое");
    return why.join(QStringLiteral("; "));
}

}  // namespace

TOge8Model::TOge8Model(QObject *parent) : TExerciseModel(1, LevelCount, parent) {}

void TOge8Model::Pose(RandomSource &random) {
    task_ = DrawOge8Task(Level(), random);
    MarkPosed();
}

QStringList TOge8Model::ExpectedAnswer() const {
    return HasTask() ? QStringList{QString::number(task_.Answer())} : QStringList{};
}

const Verdict &TOge8Model::Judge(const QString &typed, const RegionString &coloured,
                                 QString *note) {
    QString why;
    const std::optional<qint64> number = ReadNumberAnswer(typed, &why);
    if (note) *note = number ? QString() : why;
    Verdict verdict;
    verdict.levelAfter = Level();
    // Unreadable text, or a number typed when no answer is awaited, leaves the verdict without an
    // outcome, the level as it was and typed_ untouched.
    if (number && AwaitsAnswer()) {
        typed_ = typed.trimmed();
        const bool right = *number == task_.Answer();
        verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
        verdict.levelAfter = Level() + (right ? 1 : -1);
        if (!right) {
            verdict.numberWrong = true;
            // WrongRegions flags missing characters as wrong, so an empty colouring would mark all
            // 8 sectors; the guard keeps it out.
            if (coloured.contains(QLatin1Char('1'))) {
                verdict.wrongRegions << WrongRegions(coloured, task_.asked.regions, 8);
            }
            verdict.why = WrongWhy(task_, coloured);
        }
    }
    return Conclude(verdict);
}

CheckRecord TOge8Model::RecordOf(const Verdict &verdict) const {
    // The table in one line, so that the row reads alone.
    QStringList task;
    for (const Oge8Query &row : task_.table) {
        task << row.text + QStringLiteral(" = ") + QString::number(row.count);
    }
    task << task_.asked.text + QStringLiteral(" = ?");
    return {ExerciseKind::Oge8, verdict.levelBefore,
            verdict.levelAfter, task.join(QStringLiteral("; ")),
            verdict.IsRight(),  typed_};
}
