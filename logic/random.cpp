/*
 * Draws uniform picks from a 64-bit Mersenne Twister seeded by the clock or the caller.
 */
#include "logic/random.h"

#include <chrono>

ClockRandom::ClockRandom()
    : engine_(std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {
}

ClockRandom::ClockRandom(std::uint64_t seed) : engine_(seed) {}

int ClockRandom::RandomBelow(int n) {
    // Without this, n = 0 would request the invalid range 0..-1.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}
