/*
 * Draws random elements, orders and points from the game's shared generator, and converts between
 * angles, vectors and rotations. The functions hold no state of their own, but each random draw
 * moves the shared generator on, so extra draws change what a seeded run gives afterwards.
 */
#pragma once
// Small vector, collection and rotation helpers shared by screens.
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/util/Random.h"
#include "game/util/UIUlti.h"

struct Bounds {
    Engine::Vector3 min, max;
};

class KestrelExtensions {
public:
    // The deck must not be empty: Range(0, 0) gives 0, which would index past the end.
    template <typename T>
    static T& GetRandom(std::vector<T>& deck) {
        return deck[Kestrel::Random::Range(0, int(deck.size()))];
    }
    // Visits each position once and swaps it with any position of the whole range (itself
    // included); kept as the game has always shuffled, not the unbiased variant.
    template <typename T>
    static void Shuffle(std::vector<T>& deck) {
        const int n = int(deck.size());
        for (int i = 0; i < n; ++i) std::swap(deck[i], deck[Kestrel::Random::Range(0, n)]);
    }
    static Engine::Vector3 RandomPoint(const Bounds& b) {
        return {Kestrel::Random::Range(b.min.x, b.max.x), Kestrel::Random::Range(b.min.y, b.max.y),
                Kestrel::Random::Range(b.min.z, b.max.z)};
    }
    static bool IsPointerOverUIObject() { return Kestrel::Utilities::UIUlti::IsPointerOverUIObject(); }
    static Engine::Vector3 GetVectorFromAngle(float angle) {
        float a = angle * Engine::Mathf::Deg2Rad;
        return {std::cos(a), 0, std::sin(a)};
    }
    // Inverse of GetVectorFromAngle, ignoring height: (0, 0, -1) gives -90 from atan2 and returns
    // 270. A zero vector gives 0.
    static float GetAngleFromVector(Engine::Vector3 dir) {
        float len = dir.Length();
        if (len > 0) dir = dir / len;
        float n = std::atan2(dir.z, dir.x) * Engine::Mathf::Rad2Deg;
        return n < 0 ? n + 360 : n;
    }
    // An axis left out keeps its value from v.
    static Engine::Vector3 Set(Engine::Vector3 v, std::optional<float> x = {}, std::optional<float> y = {},
                               std::optional<float> z = {}) {
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
    static Engine::Vector2 Set(Engine::Vector2 v, std::optional<float> x, std::optional<float> y = {}) {
        return {x.value_or(v.x), y.value_or(v.y)};
    }
    static Engine::Vector3 Move(Engine::Vector3 v, Engine::Vector3 direction) { return v + direction; }
    static Engine::Vector2 ToVectorXZ(Engine::Vector3 v) { return {v.x, v.z}; }
    static Engine::Vector3 ToVectorXZ(Engine::Vector2 v) { return {v.x, 0, v.y}; }
    // A quaternion and its negative are the same rotation, hence the abs. Unit rotations 90
    // degrees apart have a dot of about 0.707 and so differ by 0.293 here.
    static bool Approximately(const Engine::Quaternion& quatA, const Engine::Quaternion& value,
                              float acceptableRange) {
        return 1 - std::abs(Engine::Quaternion::Dot(quatA, value)) < acceptableRange;
    }
};
