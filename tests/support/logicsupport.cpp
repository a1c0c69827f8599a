/*
 * Replays scripted picks in order to code that draws random numbers, counting the draws it could
 * not serve instead of stopping.
 */
#include "logicsupport.h"

#include "logic/sportstask.h"

void ScriptedRandom::Push(std::vector<int> picks) {
    picks_.insert(picks_.end(), picks.begin(), picks.end());
}

int ScriptedRandom::RandomBelow(int n) {
    if (next_ >= picks_.size()) {
        ++faults_;
        return 0;
    }
    // Used up even when it does not fit, so later picks keep their places.
    const int pick = picks_[next_++];
    if (pick < 0 || pick >= n) {
        ++faults_;
        return 0;
    }
    return pick;
}

bool IsRegionString(const QString &text, int n) {
    if (n < 0 || text.size() != n) return false;
    for (QChar c : text) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) return false;
    }
    return true;
}

std::vector<int> SportsExample() {
    std::vector<int> picks(size_t(SportsShuffleSteps), 7);
    for (int count = 1; count <= 8; ++count) picks.push_back(count);
    picks.push_back(3);
    return picks;
}
