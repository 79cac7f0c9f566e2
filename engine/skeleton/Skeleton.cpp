/*
 * Poses one figure in two stages: local bone values and slot contents are set first, then a
 * separate pass turns the bones into the world matrices that Bounds reads. Putting on a skin
 * refreshes per-slot caches of setup colours and attachments, and resetting the slots copies from
 * those caches instead of searching the skins again. Bones and slots point into the shared
 * SkeletonData, which the skeleton keeps alive. Apart from the constructor, nothing here refreshes
 * the world matrices by itself, so a caller must run UpdateWorldTransform after changing the pose
 * or moving the figure.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// The data must not be null. SetSkin has to run before SetToSetupPose because it sizes and fills
// the caches that the slot reset copies from.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    SetSkin(nullptr);
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& skinName) {
    const Skin* s = data_->FindSkin(skinName);
    if (!s) return false;
    SetSkin(s);
    return true;
}

// The pointer is kept but not owned, so the skin should come from this skeleton's own data:
// attachments are asked for by that data's slot and name numbers.
void Skeleton::SetSkin(const Skin* newSkin) {
    skin_ = newSkin;
    setupColors_.resize(slots_.size());
    setupAttachments_.resize(slots_.size());
    // Shown attachments are looked up again, so the new skin's versions replace them.
    for (size_t i = 0; i < slots_.size(); ++i) {
        setupColors_[i] = SetupColor(static_cast<int>(i));
        setupAttachments_[i] = GetAttachment(static_cast<int>(i), data_->slots[i].attachmentIndex);
        Slot& slot = slots_[i];
        // A hidden slot stays hidden. A shown name that neither skin has leaves a null attachment
        // but keeps its number, so a later skin can bring it back.
        if (slot.attachmentIndex >= 0) ShowAttachment(static_cast<int>(i), slot.attachmentIndex);
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = setupColors_[i];
        slot.attachmentIndex = slot.data->attachmentIndex;
        slot.attachmentName = slot.attachmentIndex >= 0 ? &slot.data->attachment : nullptr;
        slot.attachment = setupAttachments_[i];
    }
}

// The size of `add` is not checked, so it must cover the bones. Zero offsets give the setup pose;
// a setup scale of 2 with an added 0.5 gives 2 * 1.5 = 3.
void Skeleton::SetBonesToSetupPosePlus(const std::vector<BoneOffset>& add) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        const BoneData& setup = *b.data;
        const BoneOffset& d = add[i];
        b.rotation = setup.rotation + d.rotation;
        b.x = setup.x + d.x;
        b.y = setup.y + d.y;
        b.scaleX = setup.scaleX * (1 + d.scaleX);
        b.scaleY = setup.scaleY * (1 + d.scaleY);
    }
}

Color Skeleton::SetupColor(int slot) const {
    if (skin_)
        if (const auto& c = skin_->GetColor(slot)) return *c;
    if (const Skin* d = data_->DefaultSkin())
        if (const auto& c = d->GetColor(slot)) return *c;
    return data_->slots[slot].color;
}

const Attachment* Skeleton::GetAttachment(int slot, const std::string& attachmentName) const {
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slot, attachmentName)) return a;
    const Skin* d = data_->DefaultSkin();
    return d ? d->GetAttachment(slot, attachmentName) : nullptr;
}

const Attachment* Skeleton::GetAttachment(int slot, int nameIndex) const {
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slot, nameIndex)) return a;
    const Skin* d = data_->DefaultSkin();
    return d ? d->GetAttachment(slot, nameIndex) : nullptr;
}

void Skeleton::ShowAttachment(int slot, int nameIndex) {
    Slot& s = slots_[slot];
    s.attachmentIndex = nameIndex;
    s.attachmentName = nameIndex >= 0 ? &data_->AttachmentNames(slot)[nameIndex] : nullptr;
    s.attachment = GetAttachment(slot, nameIndex);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    int slot = data_->FindSlot(slotName);
    if (slot < 0) return false;
    if (attachmentName.empty()) {
        ShowAttachment(slot, -1);
        return true;
    }
    const int nameIndex = data_->AttachmentNameIndex(slot, attachmentName);
    // A name the slot knows but that neither the worn nor the default skin provides is refused
    // too, and the slot keeps what it showed.
    if (!GetAttachment(slot, nameIndex)) return false;
    ShowAttachment(slot, nameIndex);
    return true;
}

// One pass is enough because a parent's matrix is finished before its children use it. For an
// unscaled root turned by 90 degrees, cs is about 0 and sn 1, so the local x axis becomes (0, 1):
// down the screen, which is clockwise.
void Skeleton::UpdateWorldTransform() {
    for (Bone& bone : bones_) {
        // Most bones rest unturned: cos 0 and sin(+-0) need no library call.
        const float rad = bone.rotation * Mathf::Deg2Rad;
        const float cs = rad == 0 ? 1.0f : std::cos(rad), sn = rad == 0 ? rad : std::sin(rad);
        float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.data->parent < 0) {
            // The figure's placement: scale (a negative scaleX mirrors), then rotate, then move.
            const float pr = rotation * Mathf::Deg2Rad, pc = std::cos(pr), ps = std::sin(pr);
            // With scaleX -1, scaleY 1 and no rotation, ra is -1, so a root bone at x 10 lands 10
            // to the left of the figure's x.
            const float ra = pc * scaleX, rb = -ps * scaleY, rc = ps * scaleX, rd = pc * scaleY;
            bone.a = ra * la + rb * lc;
            bone.b = ra * lb + rb * ld;
            bone.c = rc * la + rd * lc;
            bone.d = rc * lb + rd * ld;
            bone.worldX = ra * bone.x + rb * bone.y + x;
            bone.worldY = rc * bone.x + rd * bone.y + y;
        } else {
            const Bone& p = bones_[bone.data->parent];  // parents come first
            bone.a = p.a * la + p.b * lc;
            bone.b = p.a * lb + p.b * ld;
            bone.c = p.c * la + p.d * lc;
            bone.d = p.c * lb + p.d * ld;
            bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
            bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        }
    }
}

Bone* Skeleton::FindBone(const std::string& boneName) {
    int i = data_->FindBone(boneName);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(const std::string& slotName) {
    int i = data_->FindSlot(slotName);
    return i < 0 ? nullptr : &slots_[i];
}

// The box starts inside out, with min above max, so the first vertex sets all four sides. Slot
// colour is not looked at: a fully transparent attachment still counts.
Rect Skeleton::Bounds() const {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Slot& slot : slots_) {
        if (!slot.attachment) continue;
        const Bone& bone = bones_[slot.data->bone];
        for (Vector2 v : slot.attachment->vertices) {
            Vector2 w = bone.LocalToWorld(v);
            minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
        }
    }
    // Still inside out means no vertex was seen, so the result is an empty box at the figure's
    // position.
    if (minX > maxX) return {x, y, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
