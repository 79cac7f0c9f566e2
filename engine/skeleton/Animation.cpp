/*
 * Turns keyframes into a value at a given time for number, vector, colour and attachment
 * timelines. The blending samplers find the key at or before the time and move toward the next one
 * by that key's curve, while attachments switch without blending. Keys must be sorted by time.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Index of the last key at or before `time` (0 when time is before the first key).
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // Finds the first key later than `time`, then steps one back. Of keys sharing a time the last
    // wins: with keys at 0, 0.5, 0.5 and 1, time 0.5 gives index 2.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Fraction of the way from key i to key i+1, shaped by key i's curve.
template <typename Key>
float Progress(const std::vector<Key>& keys, size_t i, float time) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (a.curve == CurveType::Stepped) return 0;
    float span = b.time - a.time;
    float t = span > 0 ? Mathf::Clamp01((time - a.time) / span) : 1.0f;
    // Half a cosine wave eases in and out: 0.25 becomes about 0.15, 0.5 stays 0.5.
    if (a.curve == CurveType::Smooth) t = 0.5f - 0.5f * std::cos(t * Mathf::PI);
    return t;
}

}  // namespace

float Animation::Sample(const std::vector<FloatKey>& keys, float time) {
    if (keys.empty()) return 0;
    size_t i = KeyBefore(keys, time);
    // Holds the end values outside the keys' range, and keeps Progress from reading keys[i + 1]
    // past the end.
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    return Mathf::LerpUnclamped(keys[i].value, keys[i + 1].value, Progress(keys, i, time));
}

Vector2 Animation::Sample(const std::vector<Vector2Key>& keys, float time) {
    if (keys.empty()) return {};
    size_t i = KeyBefore(keys, time);
    if (i + 1 >= keys.size() || time <= keys[i].time) return {keys[i].x, keys[i].y};
    float t = Progress(keys, i, time);
    return {Mathf::LerpUnclamped(keys[i].x, keys[i + 1].x, t),
            Mathf::LerpUnclamped(keys[i].y, keys[i + 1].y, t)};
}

Color Animation::Sample(const std::vector<ColorKey>& keys, float time) {
    if (keys.empty()) return Color::White();
    size_t i = KeyBefore(keys, time);
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].color;
    return Color::Lerp(keys[i].color, keys[i + 1].color, Progress(keys, i, time));
}

const Animation::AttachmentKey* Animation::Sample(const std::vector<AttachmentKey>& keys, float time) {
    if (keys.empty() || time < keys.front().time) return nullptr;
    return &keys[KeyBefore(keys, time)];
}

}  // namespace Engine
