#pragma once
// The skeletons of the boy and the girl and their skin names by skin id, as the stage and the
// lobby dress them. Skin ids index the skins of each skeleton file in file order, the "default"
// base left out (skin 0 is "classic").
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "game/content/TypeEquipment.h"

namespace Engine {
class SkeletonView;
}

namespace Kestrel {

struct SkinTextureData {
    std::shared_ptr<const Engine::SkeletonData> boySkeletonAsset;
    std::shared_ptr<const Engine::SkeletonData> girlSkeletonAsset;
    std::vector<std::string> boySkeletonSkinName;
    std::vector<std::string> girlSkeletonSkinName;

    // Reads characters/boy.json and characters/girl.json; a file that does not load is logged
    // with its reason and leaves that character without a skeleton.
    static SkinTextureData Load(const std::filesystem::path& assetsDir);
    // The same from those two files already read (the start-up reads them beside other files).
    static SkinTextureData FromSkeletons(const Engine::SkeletonLoadResult& boy,
                                         const Engine::SkeletonLoadResult& girl);
    static std::filesystem::path SkeletonFile(const std::filesystem::path& assetsDir, const char* character);

    // Dresses `view` (already holding that character's skeleton) in skin `skinId` of `slot`
    // (the one the player wears), from the setup pose.
    void DressInWornSkin(Engine::SkeletonView* view, TypeEquipment slot, int skinId) const;
};

}  // namespace Kestrel
