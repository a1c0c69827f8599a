#pragma once

// Test helpers over the logic library alone: no widgets.

#include <QString>
#include <vector>

#include "logic/random.h"

// Replays a fixed list of picks, so that a task can be reproduced exactly.
// A pick that does not fit the asked range, or a draw past the end of the
// list, is counted as a fault and answered with 0.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int> picks) : picks_(std::move(picks)) {}
    void Push(std::vector<int> picks);
    int RandomBelow(int n) override;

    int Faults() const { return faults_; }
    std::size_t Remaining() const { return picks_.size() - next_; }

private:
    std::vector<int> picks_;
    std::size_t next_ = 0;
    int faults_ = 0;
};

// Replays picks as ScriptedRandom does and keeps the range of every draw.
class RecordingRandom : public ScriptedRandom {
public:
    using ScriptedRandom::ScriptedRandom;
    int RandomBelow(int n) override {
        ranges.push_back(n);
        return ScriptedRandom::RandomBelow(n);
    }
    std::vector<int> ranges;
};

// True when text is exactly n characters, each "0" or "1": the answer of a
// diagram of n regions, not a count or another exercise's answer.
bool IsRegionString(const QString &text, int n);

// The picks of the worked sports example: questions on groups 0 to 3 in the
// mode of nine groups (everyone: 36; sport: 12), the dance group's number
// (22) hidden in the story.
std::vector<int> SportsExample();
