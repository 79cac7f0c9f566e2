#pragma once
// The game's random numbers: one seeded generator, so a headless run with --seed repeats.
#include <cstdint>
#include <random>

namespace Kestrel {

class Random {
public:
    static void Seed(uint64_t seed) {
        Engine().seed(seed);
        Seeded() = true;
        SeedValue() = seed;
    }
    // The seed asked for (0 when none was).
    static uint64_t& SeedValue() {
        static uint64_t seed = 0;
        return seed;
    }
    // Whether a run asked for repeatable randomness (`--seed`).
    static bool IsSeeded() { return Seeded(); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive,
                                                     std::nextafter(maxInclusive, 1e30f))(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static bool& Seeded() {
        static bool seeded = false;
        return seeded;
    }
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine(0x6B657374u);
        return engine;
    }
};

}  // namespace Kestrel
