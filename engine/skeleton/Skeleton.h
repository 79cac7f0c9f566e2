#pragma once
// One posable instance of a SkeletonData: bone poses, slot colours and attachments, the skin worn,
// and where the whole figure stands (x, y, scale, rotation in degrees; a negative scaleX mirrors it).
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace Engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // The skin worn; null means only the default skin. Unknown names return false and change nothing.
    const Skin* skin() const { return skin_; }
    bool SetSkin(const std::string& skinName);
    void SetSkin(const Skin* skin);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // The slot colour of the setup pose: the worn skin's, else the default skin's, else the slot's.
    Color SetupColor(int slot) const;
    // Looks in the worn skin, then in the default skin.
    const Attachment* GetAttachment(int slot, const std::string& attachmentName) const;
    // Shows a named attachment on a slot (empty hides it); false when either name is unknown.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    // Same with a name owned by the data (keys, slot data), which needs no copy.
    void ShowAttachment(int slot, const std::string* attachmentName);

    Bone* FindBone(const std::string& boneName);
    Slot* FindSlot(const std::string& slotName);

    // Bounding box of every shown attachment in world space; call after UpdateWorldTransform.
    Rect Bounds() const;

    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace Engine
