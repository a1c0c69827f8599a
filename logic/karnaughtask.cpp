/*
 * Turns a level and eight operand indices into an expression and its three expected grids. Text
 * and regions are built side by side from the same operators, so a change to one needs the same
 * change in the other.
 */
#include "logic/karnaughtask.h"

#include "logic/random.h"

namespace {

// Operator text inside a group: no blanks around it.
QString InGroupText(int op) { return OperatorTexts[size_t(op)].trimmed(); }

}  // namespace

KarnaughTask BuildKarnaughTask(const KarnaughLevel &level, const std::array<int, 4> &group1,
                               const std::array<int, 4> &group2) {
    const bool twoPairs = level.group1 == KarnaughGroupShape::TwoPairs;
    auto name = [](int a) { return OperandNames[size_t(a)]; };
    auto mask = [](int a) { return KarnaughMasks[size_t(a)]; };
    const QString andText = InGroupText(OpAnd);
    const auto &[a1, a2, a3, a4] = group1;
    const auto &[b1, b2, b3, b4] = group2;

    KarnaughTask task;
    const RegionString firstPair1 = CombineRegions(mask(a1), mask(a2), OpAnd);
    const RegionString secondPair1 = CombineRegions(mask(a3), mask(a4), OpAnd);
    if (twoPairs) {
        task.text = QStringLiteral("(") + name(a1) + andText + name(a2) + InGroupText(OpOr) +
                    name(a3) + andText + name(a4) + QStringLiteral(")");
        task.expected[0] = CombineRegions(firstPair1, secondPair1, OpOr);
    } else {
        // Group 1 gets no brackets here, which suits the Chain levels: their outer operator is OR,
        // and AND binds tighter.
        task.text = name(a1) + andText + name(a2) + andText + name(a3) + andText + name(a4);
        task.expected[0] = CombineRegions(firstPair1, secondPair1, OpAnd);
    }

    task.text += OperatorTexts[size_t(level.outer)] + (twoPairs ? QStringLiteral("(") : QString()) +
                 name(b1) + InGroupText(level.firstPair) + name(b2) + InGroupText(level.middle) +
                 name(b3) + andText + name(b4) + (twoPairs ? QStringLiteral(")") : QString());
    // Both pairs are combined before the middle operator, though the text has no brackets inside
    // the group. With OpImplies in the first pair and OpOr in the middle, either reading gives the
    // same cells: НЕ b1, or b2, or b3 AND b4.
    task.expected[1] = CombineRegions(CombineRegions(mask(b1), mask(b2), level.firstPair),
                                      CombineRegions(mask(b3), mask(b4), OpAnd), level.middle);
    // Group 1 must stay the left argument, since OpImplies is not symmetric.
    task.expected[2] = CombineRegions(task.expected[0], task.expected[1], level.outer);
    return task;
}

KarnaughPicks DrawKarnaughPicks(RandomSource &random) {
    KarnaughPicks picks;
    // Draws are independent, so an operand can repeat within a group.
    for (int &a : picks.group1) a = random.RandomBelow(OperandTableSize);
    for (int &b : picks.group2) b = random.RandomBelow(OperandTableSize);
    return picks;
}
