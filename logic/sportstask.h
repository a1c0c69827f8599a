#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "logic/regions.h"

// Groups of pupils the questions ask about; X is sport, Y programming, Z dance.
// Groups 0 to 8 are also the nine numbers of the story, in that order.
constexpr int SportsGroupCount = 17;
extern const std::array<QString, SportsGroupCount> GroupDescriptions;
extern const std::array<RegionString, SportsGroupCount> GroupMasks;
bool IsSportsGroup(int index);
// The three sections as the diagram names its circles X, Y and Z.
extern const QStringList SportsSections;

// One story task: the groups asked about, the story's text with one number
// hidden as "X", and the members of each sector behind it.
struct SportsTask {
    std::array<int, 4> questions{};
    int hiddenSlot = 1;  // 1..9, the story number shown as "X"
    RegionCountArray counts{};
    QString story;
};
constexpr int SportsShuffleSteps = 1001;
// The task of a mode (9 or 17 groups) from the values drawn: the shuffle's
// picks (each 0..7), the sector counts and the hidden slot. A pick outside
// the list leaves it as it is, and a slot outside 1..9 hides no number.
SportsTask BuildSportsTask(int groupCount, const std::array<int, SportsShuffleSteps> &shuffle,
                           const RegionCountArray &counts, int hiddenSlot);

class RandomSource;

// The one draw of a story task of a mode: the shuffle, the sector counts, the
// hidden slot.
SportsTask DrawSportsTask(RandomSource &random, int groupCount);
