/*
 * Initialize ties the animation state and a new skeleton to the current data asset. Update then
 * advances the state, applies it to the skeleton, copies the transform in and recomputes the world
 * transforms; Draw repeats the last two steps before rendering. skeleton_ is null until data is
 * given, so the methods check it first.
 */
#include "engine/skeleton/SkeletonView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

void SkeletonView::Awake() {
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
    // The result is ignored: an unknown initial skin is logged and the build carries on.
    if (!initialSkinName.empty()) SetSkin(initialSkinName);
    skeleton_->SetToSetupPose();
    if (!startingAnimation.empty() && skeletonDataAsset->FindAnimation(startingAnimation))
        state_->SetAnimation(0, startingAnimation, startingLoop);
    // A zero step poses and places the new skeleton at once, without waiting for the next frame.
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

void SkeletonView::UpdatePlacement() {
    if (!skeleton_) return;
    Transform* t = transform();
    Vector2 pos{};
    Vector3 scale{1, 1, 1};
    float rotation = 0;
    if (t) {
        pos = t->position();
        scale = t->lossyScale();
        rotation = t->eulerAngles().z;
    }
    skeleton_->x = pos.x;
    skeleton_->y = pos.y;
    // Negating x mirrors whatever the transform has: a scale of -2 with flipX becomes 2.
    skeleton_->scaleX = flipX ? -scale.x : scale.x;
    skeleton_->scaleY = scale.y;
    skeleton_->rotation = rotation;
    skeleton_->UpdateWorldTransform();
}

void SkeletonView::Draw(Renderer& renderer) {
    if (!skeleton_ || color.a <= 0) return;
    // The transform may have moved since the last Update, so placement is refreshed here.
    UpdatePlacement();
    renderer_.Draw(renderer, *skeleton_, color);
}

}  // namespace Engine
