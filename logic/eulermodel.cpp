#include "logic/eulermodel.h"

#include <algorithm>

#include "logic/exercisekinds.h"
#include "logic/random.h"

TEulerModel::TEulerModel(QObject *parent) : TExerciseModel(0, LastPosition, parent) {}

void TEulerModel::SetMode(int circles, int operands, int operators) {
    circles_ = circles;
    operands_ = operands;
    operators_ = operators;
    emit ModeChanged();
}

void TEulerModel::Pose(RandomSource &random) {
    picks_ = DrawEulerPicks(random, operands_, operators_);

    // At the last position the previous task is posed again; the first task
    // of a series is posed at position 0, so there always is one.
    const int position = Level();
    anew_ = position < LastPosition;
    if (anew_) task_ = BuildEulerTask(position / PositionsPerLevel + 1, picks_);
    taskNumber_ = position + 1;
    SetLevel(position + 1);
    MarkPosed();
}

QStringList TEulerModel::ExpectedAnswer() const {
    return HasTask() ? QStringList{task_.expected} : QStringList{};
}

const Verdict &TEulerModel::Judge(const RegionString &answer) {
    Verdict verdict;
    verdict.levelAfter = Level();
    if (AwaitsAnswer()) {
        verdict.wrongRegions << WrongRegions(answer, task_.expected, 8);
        const bool right = !verdict.wrongRegions.last().contains(QLatin1Char('1'));
        verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
        if (!right) verdict.levelAfter = Level() - WrongAnswerPenalty;
    }
    return Conclude(verdict);
}

CheckRecord TEulerModel::RecordOf(const Verdict &verdict) const {
    // The pose moved the position on: the task was posed at the one before.
    return {EulerKindOfMode(circles_, operands_, operators_),
            EulerLevelAt(verdict.levelBefore - 1),
            EulerLevelAt(verdict.levelAfter),
            task_.text,
            verdict.IsRight(),
            QString()};
}
