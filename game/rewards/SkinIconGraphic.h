#pragma once
// A shop cell's picture of a skin: the character's skeleton in that skin, in its setup pose,
// fitted into the rectangle. Its colour tints the figure (black for a locked silhouette).
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class Skeleton;
class SkeletonData;
}  // namespace Engine

namespace Kestrel {

class SkinIconGraphic final : public Engine::UI::Graphic {
public:
    SkinIconGraphic();
    ~SkinIconGraphic() override;

    // Shows `skinName` of `data`; nothing is drawn without data.
    void SetSkin(std::shared_ptr<const Engine::SkeletonData> data, const std::string& skinName);
    const std::string& skinName() const { return skinName_; }

    void Draw(Engine::UI::UIDrawContext& context) override;

private:
    std::unique_ptr<Engine::Skeleton> skeleton_;
    std::string skinName_;
    Engine::Rect bounds_{};  // of the posed figure at the origin, scale 1
    Engine::SkeletonRenderer renderer_;
};

}  // namespace Kestrel
