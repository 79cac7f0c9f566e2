#pragma once
// Which advertisement kinds the mediation controller sets up; a value may combine flags.
#include <cstdint>

enum class TypeAdsMediation : int32_t {
    None = 0,
    Inter = 1,
    Banner = 2,
    Reward = 4,
    Inter_Reward = 8,
    MRec = 16,
};

constexpr TypeAdsMediation operator|(TypeAdsMediation a, TypeAdsMediation b) {
    return static_cast<TypeAdsMediation>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(TypeAdsMediation value, TypeAdsMediation flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
