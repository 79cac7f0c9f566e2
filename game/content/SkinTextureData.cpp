#include "game/content/SkinTextureData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/BoundedJson.h"
#include "engine/skeleton/SkeletonView.h"
#include "game/content/chart/JsonText.h"

namespace Kestrel {

namespace {
// Skin names in file order: the SkeletonData keeps its skins in a map, so the order is read here.
std::vector<std::string> SkinNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::string error;
    auto text = Database::JsonText::ReadFile(file, error);
    std::optional<nlohmann::ordered_json> doc;
    if (text) doc = Engine::BoundedJson::ParseOrdered(*text, error);
    if (!doc || !doc->is_object() || !doc->contains("skins") || !(*doc)["skins"].is_object()) return names;
    for (auto it = (*doc)["skins"].begin(); it != (*doc)["skins"].end(); ++it)
        if (it.key() != "default") names.push_back(it.key());
    return names;
}
}  // namespace

SkinTextureData SkinTextureData::Load(const std::filesystem::path& assetsDir) {
    SkinTextureData data;
    auto load = [&](const char* name, std::shared_ptr<const Engine::SkeletonData>& out,
                    std::vector<std::string>& skins) {
        const auto file = assetsDir / "characters" / (std::string(name) + ".json");
        auto result = Engine::SkeletonData::Load(file.string());
        if (!result) {
            Engine::Log::Reportf("Content", "{}", result.error);
            return;
        }
        out = result.data;
        skins = SkinNames(file);
    };
    load("boy", data.boySkeletonAsset, data.boySkeletonSkinName);
    load("girl", data.girlSkeletonAsset, data.girlSkeletonSkinName);
    return data;
}

void SkinTextureData::DressInWornSkin(Engine::SkeletonView* view, TypeEquipment slot, int id) const {
    if (!view) return;
    const std::vector<std::string>& names =
        slot == TypeEquipment::Boy ? boySkeletonSkinName : girlSkeletonSkinName;
    if (id >= 0 && id < int(names.size())) view->SetSkin(names[size_t(id)]);
    view->SetSlotsToSetupPose();
    view->Update(0);
}

}  // namespace Kestrel
