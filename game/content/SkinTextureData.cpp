/*
 * Turns the load results of two skeleton files into shared skeletons with matching lists of skin
 * names, then uses those lists to dress a view by skin id. Load reads the files and hands them to
 * FromSkeletons, which also accepts results read elsewhere.
 */
#include "game/content/SkinTextureData.h"

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonView.h"

namespace Kestrel {

namespace {
// Skin names in file order, which the data keeps (its "default" base first, left out here).
std::vector<std::string> SkinNames(const Engine::SkeletonData& data) {
    std::vector<std::string> names;
    // An id is a position in this list, so a skin inserted mid-file shifts the ids of those after
    // it.
    for (const auto& skin : data.skins)
        if (skin->name() != Engine::SkeletonData::DEFAULT_SKIN) names.push_back(skin->name());
    return names;
}
}  // namespace

std::filesystem::path SkinTextureData::SkeletonFile(const std::filesystem::path& assetsDir,
                                                    const char* character) {
    return assetsDir / "characters" / (std::string(character) + ".json");
}

SkinTextureData SkinTextureData::Load(const std::filesystem::path& assetsDir) {
    return FromSkeletons(Engine::SkeletonData::Load(SkeletonFile(assetsDir, "boy").string()),
                         Engine::SkeletonData::Load(SkeletonFile(assetsDir, "girl").string()));
}

SkinTextureData SkinTextureData::FromSkeletons(const Engine::SkeletonLoadResult& boy,
                                               const Engine::SkeletonLoadResult& girl) {
    SkinTextureData data;
    auto take = [](const Engine::SkeletonLoadResult& result, std::shared_ptr<const Engine::SkeletonData>& out,
                   std::vector<std::string>& skins) {
        // A failure leaves this character's pointer null and its name list empty, and the other
        // character is still taken.
        if (!result) {
            Engine::Log::Reportf("Content", "{}", result.error);
            return;
        }
        out = result.data;
        skins = SkinNames(*out);
    };
    take(boy, data.boySkeletonAsset, data.boySkeletonSkinName);
    take(girl, data.girlSkeletonAsset, data.girlSkeletonSkinName);
    return data;
}

void SkinTextureData::DressInWornSkin(Engine::SkeletonView* view, TypeEquipment slot, int id) const {
    if (!view) return;
    const std::vector<std::string>& names =
        slot == TypeEquipment::Boy ? boySkeletonSkinName : girlSkeletonSkinName;
    // An id outside the list, or any id when the list is empty, keeps the skin the view already
    // has; the pose reset below still runs.
    if (id >= 0 && id < int(names.size())) view->SetSkin(names[size_t(id)]);
    view->SetSlotsToSetupPose();
    view->Update(0);
}

}  // namespace Kestrel
