/*
 * Draws a task as three table indexes, from which both its text and its expected sectors are
 * derived.
 */
#include "logic/trainingtask.h"

#include <algorithm>

#include "logic/random.h"

QString TrainingTask::Text() const {
    return OperandNames[size_t(first)] + OperatorTexts[size_t(op)] + OperandNames[size_t(second)];
}

std::array<RegionString, 3> TrainingTask::Expected() const {
    const RegionString &a = EulerMasks[size_t(first)];
    const RegionString &b = EulerMasks[size_t(second)];
    return {a, b, CombineRegions(a, b, op)};
}

TrainingTask DrawTrainingTask(RandomSource &random, int operands, int operators) {
    operands = std::min(operands, EulerOperandCount);
    TrainingTask task;
    // Separate statements fix the order of the draws, so one random sequence gives one task. The
    // second operand may equal the first.
    task.first = random.RandomBelow(operands);
    task.op = random.RandomBelow(std::min(operators, OperatorTableSize));
    task.second = random.RandomBelow(operands);
    return task;
}
