#include "teacher/variantrandom.h"

#include <limits>

VariantRandom::VariantRandom(RandomSource &before) : before_(&before) {}

VariantRandom::VariantRandom(int variant) { Start(variant); }

namespace {

// Neighbouring numbers are spread over the engine's seeds (SplitMix64's
// finaliser), so that variants 7 and 8 start nowhere near each other.
std::uint64_t SeedOf(int variant) {
    std::uint64_t z = std::uint64_t(variant) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void VariantRandom::Start(int variant) {
    variant_ = variant;
    engine_.seed(SeedOf(variant));
}

int VariantRandom::RandomBelow(int n) {
    if (!variant_) return before_ ? before_->RandomBelow(n) : 0;
    if (n <= 1) return 0;
    // Only outputs below the largest multiple of n are used, so that every
    // value below n is equally likely.
    const std::uint64_t range = std::uint64_t(n);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() / range * range;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return int(draw % range);
}
