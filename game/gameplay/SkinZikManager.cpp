/*
 * Applies skins to two skeleton views: Init loads the skeleton data, reads the worn skin id of
 * each slot and passes it to Change, which can also be called alone to show another skin.
 */
#include "game/gameplay/SkinZikManager.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Canvas.h"
#include "game/content/SkinTextureData.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel {

void SkinZikManager::Init() {
    GetCurrentEquipData();
}

void SkinZikManager::GetCurrentEquipData() {
    // The skeleton data goes in before the loop below, because Change picks a skin by name on that
    // skeleton.
    if (dataTextureSkin) {
        if (boySkeletonView) boySkeletonView->SetSkeletonData(dataTextureSkin->boySkeletonAsset);
        if (girlSkeletonView) girlSkeletonView->SetSkeletonData(dataTextureSkin->girlSkeletonAsset);
    }
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    for (TypeEquipment slot : {TypeEquipment::Boy, TypeEquipment::Girl}) {
        int id = player ? player->GetIdEquipSkin(slot) : 0;
        // -1 would match no name in Change, so skin 0 is unlocked for the slot and the id read
        // again.
        if (id == -1 && player) {
            player->SetUnlockSkin(slot, 0);
            id = player->GetIdEquipSkin(slot);
        }
        Change(slot, id);
    }
}

void SkinZikManager::Change(TypeEquipment typeEquipment, int id) {
    Engine::SkeletonView* view = nullptr;
    const std::vector<std::string>* names = nullptr;
    switch (typeEquipment) {
        case TypeEquipment::Boy:
            view = boySkeletonView;
            names = dataTextureSkin ? &dataTextureSkin->boySkeletonSkinName : nullptr;
            break;
        case TypeEquipment::Girl:
            view = girlSkeletonView;
            names = dataTextureSkin ? &dataTextureSkin->girlSkeletonSkinName : nullptr;
            break;
        default:
            throw std::out_of_range("typeEquipment");
    }
    // Tested after the switch, so an unsupported slot throws even when no view is set.
    if (!view) return;
    // An id outside the name list leaves the skin as it is; the pose is still refreshed.
    if (names && id >= 0 && id < int(names->size())) view->SetSkin((*names)[size_t(id)]);
    view->SetSlotsToSetupPose();
    // A zero step refreshes the view without advancing its animation.
    view->Update(0);
}

// Layers 0 to 2 sit at -80; from 3 on the object stands 40 units higher, at -120.
void SkinZikManager::SortOrderInLayer(int idx) {
    if (canvasLayer) canvasLayer->sortingOrder = idx;
    // The up vector of the canvas is -y.
    transform()->SetLocalPosition({0, idx < 3 ? -80.0f : -120.0f, 0});
}

}  // namespace Kestrel
