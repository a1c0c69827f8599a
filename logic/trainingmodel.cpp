#include "trainingmodel.h"

#include <algorithm>

#include "random.h"

TTrainingModel::TTrainingModel(QObject *parent) : TExerciseModel(0, 0, parent) {}

void TTrainingModel::SetMode(int operands, int operators, int circles) {
    operands_ = operands;
    operators_ = operators;
    circles_ = circles;
    emit ModeChanged();
}

void TTrainingModel::Pose(RandomSource &random) {
    // Every training mode stays within the Euler masks and the four operators;
    // the bounds only keep the tables safe from any other setting.
    const int operands = std::min(operands_, EulerOperandCount);
    const int operators = std::min(operators_, OperatorTableSize);
    task_.first = random.RandomBelow(operands);
    task_.op = random.RandomBelow(operators);
    task_.second = random.RandomBelow(operands);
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
        for (size_t i = 0; i < answers.size(); ++i) {
            verdict.wrongRegions << WrongRegions(answers[i], expected[i], 8);
            right = right && !verdict.wrongRegions.last().contains(QLatin1Char('1'));
        }
        verdict.outcome = right ? Verdict::Outcome::Right : Verdict::Outcome::Wrong;
    }
    return Conclude(verdict);
}
