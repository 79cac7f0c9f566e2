/*
 * Poses one figure and works out where its bones land in the world. Setup values or callers fill
 * in the local bone poses, then UpdateWorldTransform turns them into matrices. Bounds reads those
 * matrices, so they must be rebuilt after a change to a bone or to the figure's placement. Slots
 * keep the name of what they show apart from the attachment found for it, so a change of skin can
 * repeat the lookup.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// Data must not be null. Bones and slots point into it, and the shared data_ keeps those pointers
// good for as long as the skeleton lives.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& skinName) {
    const Skin* s = data_->FindSkin(skinName);
    if (!s) return false;
    SetSkin(s);
    return true;
}

// Null leaves only the default skin. Slot colours stay as they are here; the new skin's colours
// come in with SetSlotsToSetupPose.
void Skeleton::SetSkin(const Skin* newSkin) {
    skin_ = newSkin;
    // Shown attachments are looked up again by name, so the new skin's versions replace them.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.attachmentName) ShowAttachment(static_cast<int>(i), slot.attachmentName);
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
        slot.color = SetupColor(static_cast<int>(i));
        ShowAttachment(static_cast<int>(i), slot.data->attachment.empty() ? nullptr : &slot.data->attachment);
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

void Skeleton::ShowAttachment(int slot, const std::string* attachmentName) {
    Slot& s = slots_[slot];
    s.attachmentName = attachmentName && !attachmentName->empty() ? attachmentName : nullptr;
    // A name found in neither skin leaves the attachment null but the name kept, so a later skin
    // that has it brings it back.
    s.attachment = s.attachmentName ? GetAttachment(slot, *s.attachmentName) : nullptr;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    int slot = data_->FindSlot(slotName);
    if (slot < 0) return false;
    if (attachmentName.empty()) {
        ShowAttachment(slot, nullptr);
        return true;
    }
    const Attachment* a = GetAttachment(slot, attachmentName);
    if (!a) return false;
    // The slot stores a pointer to the name, so it gets the attachment's own string and not the
    // caller's, which may be gone after the call.
    ShowAttachment(slot, &a->name);
    return true;
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& bone : bones_) {
        float rad = bone.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        // Local matrix, scale first and then rotation. At 90 degrees with scale 1 it is [0 -1; 1
        // 0], which sends (1, 0) to (0, 1): clockwise on screen, as y points down.
        float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.data->parent < 0) {
            // The figure's placement: scale (a negative scaleX mirrors), then rotate, then move.
            const float pr = rotation * Mathf::Deg2Rad, pc = std::cos(pr), ps = std::sin(pr);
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

Rect Skeleton::Bounds() const {
    // The box starts inside out, so minX stays above maxX when no vertex is visited, and the
    // result is then an empty box at the figure's position.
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
    if (minX > maxX) return {x, y, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
