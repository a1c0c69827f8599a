#pragma once

#include <QString>
#include <array>

#include "logic/regions.h"

// A training task: two Euler operands and the operator between them.
struct TrainingTask {
    int first = 0;
    int op = 0;
    int second = 0;

    QString Text() const;
    // The sectors of the first operand, the second and the result.
    std::array<RegionString, 3> Expected() const;
};

class RandomSource;

// The one draw of a training task: first operand, operator, second operand,
// within the mode's operands and operators and the tables.
TrainingTask DrawTrainingTask(RandomSource &random, int operands, int operators);
