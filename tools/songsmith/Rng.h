#pragma once
// Deterministic random numbers: the same seed gives the same song on every machine.
#include <cstdint>

namespace Kestrel::Songsmith {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { Next(); }

    uint64_t Next() {
        // splitmix64: tiny, fast and well mixed for any seed, including 0.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(Next() % uint64_t(hiInclusive - lo + 1));
    }
    bool Chance(double p) { return Uniform() < p; }
    float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    uint64_t state_;
};

}  // namespace Kestrel::Songsmith
