/*
 * Advances an animation, poses a skeleton with it, then copies the transform's placement into the
 * skeleton and recomputes its world transforms. Drawing reuses that result while the placement is
 * unchanged. Until Initialize has built a skeleton, placing and drawing do nothing.
 */
#include "engine/skeleton/SkeletonView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

void SkeletonView::Awake() {
    // Passing false keeps a view that SetSkeletonData built earlier, with its skin and animation.
    if (skeletonDataAsset) Initialize(false);
}

void SkeletonView::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    state_->SetData(skeletonDataAsset);
    if (!skeletonDataAsset) {
        skeleton_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
    placed_.reset();
    if (!initialSkinName.empty()) SetSkin(initialSkinName);
    skeleton_->SetToSetupPose();
    // A name the data lacks starts nothing, and the view is still posed and placed below.
    if (!startingAnimation.empty() && skeletonDataAsset->FindAnimation(startingAnimation))
        state_->SetAnimation(0, startingAnimation, startingLoop);
    Update(0);
}

bool SkeletonView::SetSkin(const std::string& skinName) {
    if (!skeleton_) return false;
    if (!skeleton_->SetSkin(skinName)) {
        Log::Errorf("Skeleton", "{}: no skin named \"{}\"", skeleton_->data().name, skinName);
        return false;
    }
    return true;
}

void SkeletonView::SetSlotsToSetupPose() {
    if (skeleton_) skeleton_->SetSlotsToSetupPose();
}

void SkeletonView::Update(float deltaTime) {
    state_->Update(deltaTime * timeScale);
    // A completion handler may have rebuilt the view, so read the skeleton afterwards.
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    UpdatePlacement();
}

void SkeletonView::Update() {
    Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

SkeletonView::Placement SkeletonView::CurrentPlacement() {
    Transform* t = transform();
    if (!t) return {0, 0, flipX ? -1.0f : 1.0f, 1, 0};
    const Vector2 pos = t->position();
    const Vector3 scale = t->lossyScale();
    // Mirroring negates only the x scale: 2 becomes -2 with flipX, and an already negative -2
    // becomes 2.
    return {pos.x, pos.y, flipX ? -scale.x : scale.x, scale.y, t->eulerAngles().z};
}

// Dereferences skeleton_, so callers check it first.
void SkeletonView::Place(const Placement& p) {
    skeleton_->x = p.x;
    skeleton_->y = p.y;
    skeleton_->scaleX = p.scaleX;
    skeleton_->scaleY = p.scaleY;
    skeleton_->rotation = p.rotation;
    skeleton_->UpdateWorldTransform();
    placed_ = p;
}

void SkeletonView::UpdatePlacement() {
    // Places without comparing against placed_, because bones edited through skeleton() change the
    // pose but not the placement.
    if (skeleton_) Place(CurrentPlacement());
}

void SkeletonView::Draw(Renderer& renderer) {
    if (!skeleton_ || color.a <= 0) return;
    // The pose is worked out once a frame, by Update; a view moved since is placed again.
    if (const Placement now = CurrentPlacement(); !placed_ || !(*placed_ == now)) Place(now);
    renderer_.Draw(renderer, *skeleton_, color);
}

}  // namespace Engine
