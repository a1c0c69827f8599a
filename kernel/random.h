#pragma once

#include <cstdint>
#include <random>
#include <vector>

// The one source of task picks. RandomBelow(n) is uniform over 0..n-1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int RandomBelow(int n) = 0;
};

class ClockRandom : public RandomSource {
public:
    ClockRandom();  // seeded from the clock
    explicit ClockRandom(std::uint64_t seed);
    int RandomBelow(int n) override;

private:
    std::mt19937_64 engine_;
};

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
