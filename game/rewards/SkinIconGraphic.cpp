/*
 * Draws a skin as a still figure in two steps: SetSkin poses the skeleton and measures it, and
 * Draw scales it to the rectangle and sends the mesh to the painter.
 */
#include "game/rewards/SkinIconGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel {

SkinIconGraphic::SkinIconGraphic() {
    raycastTarget = false;
}
// Defined here because unique_ptr needs the complete Skeleton type to delete it, and the header
// only declares that type.
SkinIconGraphic::~SkinIconGraphic() = default;

void SkinIconGraphic::SetSkin(std::shared_ptr<const Engine::SkeletonData> data, const std::string& skinName) {
    skinName_ = skinName;
    if (!data) {
        skeleton_.reset();
        return;
    }
    if (!skeleton_ || &skeleton_->data() != data.get()) skeleton_ = std::make_unique<Engine::Skeleton>(data);
    skeleton_->SetSkin(skinName);
    skeleton_->SetToSetupPose();
    // Draw leaves its own offset and scale on a reused skeleton, so they are cleared before the
    // bounds are measured.
    skeleton_->x = skeleton_->y = 0;
    skeleton_->scaleX = skeleton_->scaleY = 1;
    skeleton_->UpdateWorldTransform();
    bounds_ = skeleton_->Bounds();
}

void SkinIconGraphic::Draw(Engine::UI::UIDrawContext& context) {
    if (!skeleton_ || bounds_.width <= 0 || bounds_.height <= 0) return;
    const Engine::Rect r = rectTransform()->rect();
    // The smaller ratio keeps the whole figure inside: a box 100 wide and 200 high in a 100 by 100
    // rectangle gets min(1, 0.5) = 0.5.
    const float scale = std::min(r.width / bounds_.width, r.height / bounds_.height);
    // Centre the figure's box in the rectangle.
    skeleton_->scaleX = skeleton_->scaleY = scale;
    skeleton_->x = r.Center().x - (bounds_.x + bounds_.width * 0.5f) * scale;
    skeleton_->y = r.Center().y - (bounds_.y + bounds_.height * 0.5f) * scale;
    skeleton_->UpdateWorldTransform();
    renderer_.Build(*skeleton_, drawColor());
    const auto& vertices = renderer_.vertices();
    const auto& indices = renderer_.indices();
    if (!vertices.empty())
        context.painter.DrawMesh(vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                                 nullptr);
}

}  // namespace Kestrel
