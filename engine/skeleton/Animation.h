#pragma once
// A named animation: keyframed timelines of bone rotation, translation and scale, slot colour
// and attachment switches. Values are relative to the setup pose (rotation and translation are
// added, scale multiplies) except colours and attachments, which are absolute.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// How a key moves to the next one.
enum class CurveType { Linear, Stepped, Smooth };

class Animation {
public:
    struct FloatKey {
        float time = 0;
        float value = 0;
        CurveType curve = CurveType::Linear;
    };
    struct Vector2Key {
        float time = 0;
        float x = 0, y = 0;
        CurveType curve = CurveType::Linear;
    };
    struct ColorKey {
        float time = 0;
        Color color;
        CurveType curve = CurveType::Linear;
    };
    struct AttachmentKey {
        float time = 0;
        std::string name;    // empty hides the slot's attachment
        int nameIndex = -1;  // into the slot's SkeletonData::AttachmentNames; -1 hides
    };

    struct BoneTimeline {
        int bone = 0;
        std::vector<FloatKey> rotate;
        std::vector<Vector2Key> translate;
        std::vector<Vector2Key> scale;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<ColorKey> color;
        std::vector<AttachmentKey> attachment;
    };

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;

    // Sampling between keys; `time` is clamped to the keys' range.
    static float Sample(const std::vector<FloatKey>& keys, float time);
    static Vector2 Sample(const std::vector<Vector2Key>& keys, float time);
    static Color Sample(const std::vector<ColorKey>& keys, float time);
    // The key in force at `time`; null before the first key.
    static const AttachmentKey* Sample(const std::vector<AttachmentKey>& keys, float time);
};

}  // namespace Engine
