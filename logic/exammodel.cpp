/*
 * Judge passes typed text to the derived task's Read, turns the resulting Reading into an outcome
 * and a level one up or down, and ends in Conclude on every path. RecordOf takes the answer's text
 * from recorded_, so Judge stores it before concluding.
 */
#include "logic/exammodel.h"

TExamModel::TExamModel(ExerciseKind kind, int levelCount, QObject *parent)
    : TExerciseModel(1, levelCount, parent), kind_(kind) {}

QStringList TExamModel::ExpectedAnswer() const {
    return HasTask() ? QStringList{Answer()} : QStringList{};
}

const Verdict &TExamModel::Judge(const QString &typed, QString *note) {
    QString ignored;
    // A null note is allowed: the local string takes the message instead.
    if (note == nullptr) note = &ignored;
    note->clear();
    Verdict verdict;
    verdict.levelAfter = Level();
    if (!AwaitsAnswer()) return Conclude(verdict);
    // Text that is no answer is refused before it is judged.
    const std::optional<Reading> reading = Read(typed, note);
    if (!reading) return Conclude(verdict);
    recorded_ = reading->recorded;
    verdict.outcome = reading->right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
    verdict.numberWrong = reading->number && !reading->right;
    verdict.levelAfter = Level() + (reading->right ? 1 : -1);
    if (!reading->right) verdict.why = reading->why;
    return Conclude(verdict);
}

CheckRecord TExamModel::RecordOf(const Verdict &verdict) const {
    return {kind_,      verdict.levelBefore, verdict.levelAfter,
            TaskText(), verdict.IsRight(),   recorded_};
}
