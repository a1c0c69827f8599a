#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "logic/random.h"

// The draws of a numbered variant. The same number gives the same draws on
// every run and every machine: the engine's output is fixed by the standard,
// and the way a draw is brought into its range is this class's own (the
// standard library's distributions differ between libraries). Before a
// variant is started, the draws come from the source it was made over.
class VariantRandom : public RandomSource {
public:
    static constexpr int FirstVariant = 1;
    static constexpr int LastVariant = 999999;

    explicit VariantRandom(RandomSource &before);
    explicit VariantRandom(int variant);

    // From now on every draw comes from the variant's own sequence, from its start.
    void Start(int variant);
    std::optional<int> Variant() const { return variant_; }

    int RandomBelow(int n) override;

private:
    RandomSource *before_ = nullptr;
    std::optional<int> variant_;
    std::mt19937_64 engine_;
};
