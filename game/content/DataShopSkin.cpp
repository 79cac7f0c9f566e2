/*
 * Reads the skins of each character from a JSON table and hands out the list for one character.
 * Load collects problems and keeps going, so a bad entry costs only itself; a character without a
 * list shows up only when GetDataShop is asked for it and throws.
 */
#include "game/content/DataShopSkin.h"

#include <fmt/format.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/content/chart/JsonText.h"

namespace Kestrel {

const std::vector<DataShop>& DataShopSkin::GetDataShop(TypeEquipment type) const {
    auto it = dataShops.find(type);
    if (it == dataShops.end())
        throw std::runtime_error(fmt::format("Value of type {0} has not been assigned to {1}",
                                             TypeEquipmentName(type), "DataShopSkin"));
    return it->second;
}

DataShopSkin DataShopSkin::Load(const std::filesystem::path& file, Database::ContentProblems& problems) {
    DataShopSkin data;
    auto problem = [&](const std::string& reason) { problems.push_back({file.string(), reason}); };
    const auto table = Database::JsonText::ReadObjectFile(file, problems);
    if (!table) return data;
    const nlohmann::json& doc = *table;
    for (TypeEquipment type : {TypeEquipment::Boy, TypeEquipment::Girl}) {
        const std::string name(TypeEquipmentName(type));
        auto list = doc.find(name);
        if (list == doc.end()) continue;  // reported when the shop asks for it
        if (!list->is_array()) {
            problem(name + " is not a list");
            continue;
        }
        // Creates the character's list even when the JSON array is empty, so GetDataShop then
        // returns an empty list instead of throwing.
        std::vector<DataShop>& skins = data.dataShops[type];
        for (const auto& entry : *list) {
            DataShop skin;
            try {
                skin.idSkin = Database::JsonText::Count(entry, "idSkin");
                skin.numberVideoUnlock = Database::JsonText::Count(entry, "numberVideoUnlock", 0);
                skin.numberCoinUnlock = Database::JsonText::Count(entry, "numberCoinUnlock", 0);
                // The flags add up: ["COIN", "VIDEO"] sets both bits, and a missing list leaves
                // NONE. An unknown word throws, which drops the whole skin.
                for (const auto& flag : entry.value("typeUnlock", nlohmann::json::array())) {
                    const std::string f = flag.get<std::string>();
                    if (f == "SPIN")
                        skin.typeUnlock = skin.typeUnlock | TypeUnlockSkin::SPIN;
                    else if (f == "COIN")
                        skin.typeUnlock = skin.typeUnlock | TypeUnlockSkin::COIN;
                    else if (f == "VIDEO")
                        skin.typeUnlock = skin.typeUnlock | TypeUnlockSkin::VIDEO;
                    else
                        throw std::invalid_argument("unknown unlock type " + f);
                }
            } catch (const std::exception& e) {
                problem(fmt::format("{} skin {}: {}", name, skins.size(), e.what()));
                continue;
            }
            // Reached only when the whole entry was read, so a half-filled skin never enters the
            // list.
            skins.push_back(skin);
        }
    }
    return data;
}

}  // namespace Kestrel
