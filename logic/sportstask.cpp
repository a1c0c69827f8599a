/*
 * Builds the story task from three tables kept in step: group descriptions, group masks and story
 * pieces. DrawSportsTask takes the random values and BuildSportsTask turns them into a task
 * without drawing anything itself, so equal values give an equal task. Every number in the story
 * is a sum over the same eight sector counts, which keeps the story consistent with the answers.
 */
#include "logic/sportstask.h"

#include <QList>

#include "logic/random.h"

// The index is the group number and must match GroupMasks: the text is what the pupil is asked,
// the mask what the answer is checked against.
const std::array<QString, SportsGroupCount> GroupDescriptions = {
    QStringLiteral("Все ребята в классе"),
    QStringLiteral("Ребята, которые занимаются спортом"),
    QStringLiteral("Ребята, которые занимаются программированием"),
    QStringLiteral("Ребята, которые занимаются танцами"),
    QStringLiteral("Ребята, которые занимаются одновременно спортом и программированием"),
    QStringLiteral("Ребята, которые занимаются одновременно танцами и программированием"),
    QStringLiteral("Ребята, которые занимаются одновременно спортом и танцами"),
    QStringLiteral("Ребята, которые ничем не занимаются"),
    QStringLiteral("Ребята, которые занимаются во всех трёх секциях"),
    QStringLiteral("Ребята, которые занимаются только в одной из перечисленных секций"),
    QStringLiteral("Ребята, которые занимаются ровно в двух из перечисленных секций"),
    QStringLiteral("Ребята, которые занимаются хотя бы в двух из перечисленных секций"),
    QStringLiteral("Ребята, которые занимаются только спортом"),
    QStringLiteral("Ребята, которые занимаются только программированием"),
    QStringLiteral("Ребята, которые занимаются только танцами"),
    QStringLiteral("Ребята, которые не занимаются в секции спортом"),
    QStringLiteral("Ребята, которые не занимаются в секции программирования"),
};

const QStringList SportsSections = {QStringLiteral("Спорт"), QStringLiteral("Программирование"),
                                    QStringLiteral("Танцы")};

// Overlaps include the pupils of all three sections: group 4 is 01001000, not 01000000. Group 11
// (at least two) joins groups 10 and 8: 01010100 and 00001000 give 01011100. Groups 15 and 16 are
// groups 1 and 2 with every digit flipped.
const std::array<RegionString, SportsGroupCount> GroupMasks = {
    QStringLiteral("11111111"), QStringLiteral("11011000"), QStringLiteral("01101100"),
    QStringLiteral("00011110"), QStringLiteral("01001000"), QStringLiteral("00001100"),
    QStringLiteral("00011000"), QStringLiteral("00000001"), QStringLiteral("00001000"),
    QStringLiteral("10100010"), QStringLiteral("01010100"), QStringLiteral("01011100"),
    QStringLiteral("10000000"), QStringLiteral("00100000"), QStringLiteral("00000010"),
    QStringLiteral("00100111"), QStringLiteral("10010011"),
};

namespace {

constexpr int StoryValueCount = 9;

// Each piece is followed by the story value of the same number.
const std::array<QString, StoryValueCount> StoryPieces = {
    QStringLiteral("В классе "),
    QStringLiteral(" ребят. Спортом занимаются - "),
    QStringLiteral(", программированием - "),
    QStringLiteral(", танцами - "),
    QStringLiteral(".Одновременно спортом и программированием - "),
    QStringLiteral(", программированием и танцами - "),
    QStringLiteral(", танцами и спортом - "),
    QStringLiteral(". Ничем не занимаются - "),
    QStringLiteral(". Во всех трех секциях занимаются - "),
};

}  // namespace

bool IsSportsGroup(int index) { return index >= 0 && index < SportsGroupCount; }

SportsTask BuildSportsTask(int groupCount, const std::array<int, SportsShuffleSteps> &shuffle,
                           const RegionCountArray &counts, int hiddenSlot) {
    SportsTask task;
    QList<int> working;
    // Mode 9 gives groups 0 to 8 and mode 17 groups 8 to 16, so group 8 belongs to both.
    for (int group = groupCount - 9; group < groupCount; ++group) working << group;
    // The picked entry moves to the end; the last entry is never picked directly.
    for (int r : shuffle) {
        // From 0 to 8 in order, a pick of 2 gives 0, 1, 3, 4, 5, 6, 7, 8, 2. Entries only move, so
        // the four questions taken below are four different groups.
        if (r >= 0 && r < working.size()) working.append(working.takeAt(r));
    }
    for (size_t i = 0; i < task.questions.size(); ++i) task.questions[i] = working[int(i)];

    task.counts = counts;
    task.hiddenSlot = hiddenSlot;
    std::array<QString, StoryValueCount> values;
    for (int j = 0; j < StoryValueCount; ++j) {
        values[size_t(j)] = SumRegionCounts(GroupMasks[size_t(j)], counts);
    }
    if (hiddenSlot >= 1 && hiddenSlot <= StoryValueCount) {
        // Replaced after the sums are made, so the counts still hold the answer. Slot 3 hides
        // values[2], the programming number.
        values[size_t(hiddenSlot - 1)] = QStringLiteral("X");
    }
    for (int j = 0; j < StoryValueCount; ++j) {
        task.story += StoryPieces[size_t(j)] + values[size_t(j)];
    }
    return task;
}

// The order of the draws matters: a repeatable source gives the same task again only while
// shuffle, counts and slot are drawn in this order. Each count is 0 to 49, so a sector may be
// empty.
SportsTask DrawSportsTask(RandomSource &random, int groupCount) {
    std::array<int, SportsShuffleSteps> shuffle;
    for (int &r : shuffle) r = random.RandomBelow(8);
    RegionCountArray counts;
    for (int &count : counts) count = random.RandomBelow(50);
    const int hidden = random.RandomBelow(9) + 1;
    return BuildSportsTask(groupCount, shuffle, counts, hidden);
}
