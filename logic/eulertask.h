#pragma once

#include <QString>
#include <array>

#include "logic/regions.h"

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

class RandomSource;

// The one draw of an Euler task's picks, for the window's series and the
// worksheets alike: four operands among the first `operands`, then three
// operators among the first `operators`, each bounded by the tables.
EulerPicks DrawEulerPicks(RandomSource &random, int operands, int operators);
