#pragma once

#include <QString>
#include <array>

#include "logic/regions.h"

// A level of the Karnaugh series: group 1 is four operands joined by AND, or
// two AND pairs joined by OR; group 2 is two pairs joined by the middle
// operator.
enum class KarnaughGroupShape { Chain, TwoPairs };
struct KarnaughLevel {
    KarnaughGroupShape group1;
    int outer;      // joins group 1 (left) and group 2
    int firstPair;  // inside group 2's first pair
    int middle;     // joins group 2's first pair (left) and its AND pair
};
constexpr int KarnaughLevelCount = 12;
constexpr std::array<KarnaughLevel, KarnaughLevelCount> KarnaughLevels = {{
    {KarnaughGroupShape::Chain, OpOr, OpAnd, OpAnd},
    {KarnaughGroupShape::Chain, OpOr, OpAnd, OpAnd},
    {KarnaughGroupShape::TwoPairs, OpOr, OpAnd, OpOr},
    {KarnaughGroupShape::TwoPairs, OpAnd, OpAnd, OpOr},
    {KarnaughGroupShape::TwoPairs, OpImplies, OpAnd, OpOr},
    {KarnaughGroupShape::TwoPairs, OpEquiv, OpAnd, OpOr},
    {KarnaughGroupShape::TwoPairs, OpAnd, OpAnd, OpImplies},
    {KarnaughGroupShape::TwoPairs, OpImplies, OpAnd, OpEquiv},
    {KarnaughGroupShape::TwoPairs, OpImplies, OpAnd, OpImplies},
    {KarnaughGroupShape::TwoPairs, OpEquiv, OpImplies, OpOr},
    {KarnaughGroupShape::TwoPairs, OpEquiv, OpAnd, OpAnd},
    {KarnaughGroupShape::TwoPairs, OpImplies, OpAnd, OpEquiv},
}};

// A posed task: the expression as shown and the cells of group 1, group 2
// and the result.
struct KarnaughTask {
    QString text;
    std::array<RegionString, 3> expected;
};
// The task of a level from the operands drawn for each group.
KarnaughTask BuildKarnaughTask(const KarnaughLevel &level, const std::array<int, 4> &group1,
                               const std::array<int, 4> &group2);

class RandomSource;

// The one draw of a Karnaugh task's operands: group 1's four, then group 2's.
struct KarnaughPicks {
    std::array<int, 4> group1{}, group2{};
};
KarnaughPicks DrawKarnaughPicks(RandomSource &random);
