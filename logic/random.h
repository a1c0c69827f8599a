#pragma once

#include <cstdint>
#include <random>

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
