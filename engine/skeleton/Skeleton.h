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
    // Same by the slot's name number (SkeletonData::AttachmentNames; -1 hides), as posing does.
    void ShowAttachment(int slot, int nameIndex);
    // By the slot's name number: the worn skin's attachment, else the default skin's.
    const Attachment* GetAttachment(int slot, int nameIndex) const;

    Bone* FindBone(const std::string& boneName);
    Slot* FindSlot(const std::string& slotName);

    // Bones to their setup poses changed by `add` (one per bone): rotation and translation
    // added, scale multiplied by 1 + the added scale.
    struct BoneOffset {
        float rotation, x, y, scaleX, scaleY;
    };
    void SetBonesToSetupPosePlus(const std::vector<BoneOffset>& add);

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
    std::vector<Color> setupColors_;                   // by slot, for the worn skin
    std::vector<const Attachment*> setupAttachments_;  // by slot, for the worn skin
};

}  // namespace Engine
