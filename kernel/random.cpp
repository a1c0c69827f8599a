/*
 * Answers draws from a random engine or from a scripted list of picks.
 */
#include "random.h"

#include <chrono>

ClockRandom::ClockRandom()
    : engine_(std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {
}

ClockRandom::ClockRandom(std::uint64_t seed) : engine_(seed) {}

int ClockRandom::RandomBelow(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void ScriptedRandom::Push(std::vector<int> picks) {
    picks_.insert(picks_.end(), picks.begin(), picks.end());
}

int ScriptedRandom::RandomBelow(int n) {
    if (next_ >= picks_.size()) {
        ++faults_;
        return 0;
    }
    // An unfitting pick is used up too: from 7, 2 two draws below 5 give 0 with a fault, then 2.
    const int pick = picks_[next_++];
    if (pick < 0 || pick >= n) {
        ++faults_;
        return 0;
    }
    return pick;
}
