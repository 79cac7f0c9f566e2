#pragma once
// Dresses the boy and the girl of the lobby and the skin shop in their worn skins, and gives
// every slot its default skin on a fresh installation.
#include "game/gameplay/SkinChanger.h"

namespace Engine {
class SkeletonView;
}
namespace Engine::UI {
class Canvas;
}

namespace Kestrel {

struct SkinTextureData;

class SkinZikManager final : public SkinChanger {
public:
    Engine::SkeletonView* girlSkeletonView = nullptr;
    Engine::SkeletonView* boySkeletonView = nullptr;
    Engine::UI::Canvas* canvasLayer = nullptr;
    const SkinTextureData* dataTextureSkin = nullptr;

    void Init() override;
    void GetCurrentEquipData();
    // Throws std::out_of_range naming "typeEquipment" for a slot other than Boy and Girl.
    void Change(TypeEquipment typeEquipment, int id) override;
    void SortOrderInLayer(int idx);
};

}  // namespace Kestrel
