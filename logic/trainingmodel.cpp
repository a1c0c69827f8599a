/*
 * Draws two-operand tasks, supplies their three expected diagrams and judges answers sector by
 * sector. SetMode must come before Pose, because the limits it stores start at zero and bound the
 * draw. A later mode change leaves the current task in place until the next Pose.
 */
#include "logic/trainingmodel.h"

#include <algorithm>

#include "logic/exercisekinds.h"
#include "logic/random.h"

TTrainingModel::TTrainingModel(QObject *parent) : TExerciseModel(0, 0, parent) {}

void TTrainingModel::SetMode(int operands, int operators, int circles) {
    operands_ = operands;
    operators_ = operators;
    circles_ = circles;
    emit ModeChanged();
}

void TTrainingModel::Pose(RandomSource &random) {
    task_ = DrawTrainingTask(random, operands_, operators_);
    MarkPosed();
}

QString TTrainingModel::TaskText() const { return HasTask() ? task_.Text() : QString(); }

QStringList TTrainingModel::ExpectedAnswer() const {
    if (!HasTask()) return {};
    const auto expected = task_.Expected();
    return {expected[0], expected[1], expected[2]};
}

const Verdict &TTrainingModel::Judge(const std::array<RegionString, 3> &answers) {
    Verdict verdict;
    verdict.levelAfter = Level();
    if (HasTask()) {
        const auto expected = task_.Expected();
        bool right = true;
        // Goes on past a wrong diagram, so that entry i always belongs to diagram i; the spoken
        // verdict pairs the entries with its headings by position.
        for (size_t i = 0; i < answers.size(); ++i) {
            verdict.wrongRegions << WrongRegions(answers[i], expected[i], 8);
            right = right && !verdict.wrongRegions.last().contains(QLatin1Char('1'));
        }
        verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
    }
    // Reached without a task too, with the outcome still None.
    return Conclude(verdict);
}

CheckRecord TTrainingModel::RecordOf(const Verdict &verdict) const {
    const int level = TrainingLevelOfMode(operands_, operators_);
    return {ExerciseKind::Training, level, level, TaskText(), verdict.IsRight(), QString()};
}
