#pragma once
// Arithmetic for stored counters (gold, play counts, watch counts): at the end of the int range
// they stay there instead of wrapping round to a negative number.
#include <limits>

namespace Engine::Saturating {

constexpr int Add(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int Multiply(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace Engine::Saturating
