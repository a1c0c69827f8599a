/*
 * Poses a compound statement for the current level and judges the pupil's true or false against
 * its truth. Pose must come first, since without an awaited answer Judge leaves the outcome and
 * level untouched.
 */
#include "logic/statementmodel.h"

#include "logic/random.h"

TStatementModel::TStatementModel(QObject *parent) : TExerciseModel(1, LevelCount, parent) {}

void TStatementModel::Pose(RandomSource &random) {
    picks_ = DrawStatementPicks(random);
    task_ = BuildStatementTask(Level(), picks_);
    MarkPosed();
}

QStringList TStatementModel::ExpectedAnswer() const {
    return HasTask() ? QStringList{DigitText(task_.truth)} : QStringList{};
}

const Verdict &TStatementModel::Judge(bool saysTrue) {
    // Set before the verdict is concluded, because RecordOf reports the answer from here.
    saidTrue_ = saysTrue;
    Verdict verdict;
    verdict.levelAfter = Level();
    if (AwaitsAnswer()) {
        const bool right = saysTrue == task_.truth;
        verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
        verdict.levelAfter = Level() + (right ? RightStep : WrongStep);
    }
    return Conclude(verdict);
}

CheckRecord TStatementModel::RecordOf(const Verdict &verdict) const {
    // The pupil's answer, so that the row reads alone.
    return {
        ExerciseKind::Statements, verdict.levelBefore,
        verdict.levelAfter,       task_.text,
        verdict.IsRight(),        saidTrue_ ? QStringLiteral("истинно") : QStringLiteral("ложно")};
}
