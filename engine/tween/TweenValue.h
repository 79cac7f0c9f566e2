/*
 * Converts each supported type to and from four doubles, so one tween record can hold any of them.
 * TweenTraits<T> supplies the kind tag, the number of components in use and the Pack and Unpack
 * pair, which must agree on component order.
 */
#pragma once
// The values a tween can drive, packed into one small record so the core is not a template:
// float, int, Vector2, Vector3 and Color. Doubles inside keep large integer counters exact.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

enum class TweenValueKind : uint8_t { Float, Int, Vector2, Vector3, Color };

struct TweenValue {
    // Slots past a type's component count stay 0: a Vector2 (3, 4) packs as {3, 4, 0, 0}.
    double v[4] = {0, 0, 0, 0};
};

// Declared without a body, so using a type that has no specialization below fails to compile.
template <typename T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static constexpr TweenValueKind kind = TweenValueKind::Float;
    static constexpr int components = 1;
    static TweenValue Pack(float x) { return {{x, 0, 0, 0}}; }
    static float Unpack(const TweenValue& p) { return float(p.v[0]); }
};
template <>
struct TweenTraits<int> {
    static constexpr TweenValueKind kind = TweenValueKind::Int;
    static constexpr int components = 1;
    // A double holds each 32-bit int exactly, where a float would turn 16777217 into 16777216.
    static TweenValue Pack(int x) { return {{double(x), 0, 0, 0}}; }
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
    // plain cast would cut 2.9 down to 2.
    static int Unpack(const TweenValue& p) { return int(std::lround(p.v[0])); }
};
template <>
struct TweenTraits<Vector2> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector2;
    static constexpr int components = 2;
    static TweenValue Pack(Vector2 x) { return {{x.x, x.y, 0, 0}}; }
    static Vector2 Unpack(const TweenValue& p) { return {float(p.v[0]), float(p.v[1])}; }
};
template <>
struct TweenTraits<Vector3> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector3;
    static constexpr int components = 3;
    static TweenValue Pack(Vector3 x) { return {{x.x, x.y, x.z, 0}}; }
    static Vector3 Unpack(const TweenValue& p) { return {float(p.v[0]), float(p.v[1]), float(p.v[2])}; }
};
template <>
struct TweenTraits<Color> {
    static constexpr TweenValueKind kind = TweenValueKind::Color;
    static constexpr int components = 4;
    static TweenValue Pack(Color x) { return {{x.r, x.g, x.b, x.a}}; }
    // Nothing is clamped, so a component that goes past 1 during the tween comes out as it is.
    static Color Unpack(const TweenValue& p) {
        return {float(p.v[0]), float(p.v[1]), float(p.v[2]), float(p.v[3])};
    }
};

}  // namespace Engine
