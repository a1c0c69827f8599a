#pragma once

#include <QString>
#include <array>

#include "regions.h"

// The operands and operators a task was posed with, in the order drawn.
struct EulerPicks {
    std::array<int, 4> args{};
    std::array<int, 3> ops{};
};

// A posed task: the expression as shown and the sectors it covers.
struct EulerTask {
    QString text;
    RegionString expected;
};

// The task of a level 1..5 from its picks; every pick must lie within the
// Euler operands and the four operators.
EulerTask BuildEulerTask(int level, const EulerPicks &picks);
