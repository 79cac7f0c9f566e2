#pragma once
// What a shop cell draws for a skin: the character's skeleton and the skin's name in it. The
// shop's icons are drawn from the skins themselves, so every skin has one.
#include <memory>
#include <stdexcept>
#include <string>

#include "game/content/SkinTextureData.h"
#include "game/player/PlayerRecords.h"

namespace Kestrel {

struct SkinIcon {
    std::shared_ptr<const Engine::SkeletonData> skeleton;
    std::string skinName;  // empty for an id past the skin list

    // Throws std::out_of_range naming "typeEquipment" for a slot other than Boy and Girl.
    static SkinIcon GetIcon(const SkinTextureData& data, TypeEquipment typeEquipment, int id) {
        const std::vector<std::string>* names = nullptr;
        SkinIcon icon;
        switch (typeEquipment) {
            case TypeEquipment::Boy:
                icon.skeleton = data.boySkeletonAsset;
                names = &data.boySkeletonSkinName;
                break;
            case TypeEquipment::Girl:
                icon.skeleton = data.girlSkeletonAsset;
                names = &data.girlSkeletonSkinName;
                break;
            default:
                throw std::out_of_range("typeEquipment");
        }
        if (id >= 0 && id < int(names->size())) icon.skinName = (*names)[size_t(id)];
        return icon;
    }
};

}  // namespace Kestrel
