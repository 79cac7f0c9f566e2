#pragma once
// Immutable description of a skeleton loaded from JSON: bones, slots, skins and animations.
// Shared (read-only) by every Skeleton instance made from it.
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace Engine {

struct SkeletonLoadResult;

class SkeletonData {
public:
    static inline const std::string DEFAULT_SKIN = "default";

    std::string name;
    std::string path;  // file it came from, empty when parsed from text
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;  // "default" first when present
    std::vector<Animation> animations;

    // Reads and validates a file; on failure the result names the file and the reason.
    static SkeletonLoadResult Load(const std::string& path);
    // Same from JSON text; `sourceName` names it in errors.
    static SkeletonLoadResult Parse(const std::string& jsonText, const std::string& sourceName);

    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;
    const Skin* FindSkin(const std::string& skinName) const;
    const Skin* DefaultSkin() const { return defaultSkin_; }
    const Animation* FindAnimation(const std::string& animationName) const;
    // Every attachment name a slot can show (any skin's, its setup one, animations' keys), so
    // posing refers to them by number.
    const std::vector<std::string>& AttachmentNames(int slot) const { return attachmentNames_[slot]; }
    int AttachmentNameIndex(int slot, const std::string& attachmentName) const;

private:
    friend class SkeletonDataParser;
    const Skin* defaultSkin_ = nullptr;
    std::vector<std::vector<std::string>> attachmentNames_;  // by slot
};

struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data;
    std::string error;  // "<file>: <where>: <reason>" when data is null

    explicit operator bool() const { return data != nullptr; }
};

}  // namespace Engine
