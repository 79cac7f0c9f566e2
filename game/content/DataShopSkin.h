#pragma once
// The skin catalogue: per character, its skins in shop order with how each is unlocked.
#include <filesystem>
#include <map>
#include <vector>

#include "game/content/TypeEquipment.h"
#include "game/content/TypeUnlockSkin.h"
#include "game/content/chart/ContentProblem.h"

namespace Kestrel {

struct DataShop {
    int idSkin = 0;  // also the index into the icon and skin-name lists; 0 is the default skin
    TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
    int numberVideoUnlock = 0;
    int numberCoinUnlock = 0;
};

struct DataShopSkin {
    std::map<TypeEquipment, std::vector<DataShop>> dataShops;

    // Throws std::runtime_error "Value of type {0} has not been assigned to DataShopSkin" for a
    // character without a list.
    const std::vector<DataShop>& GetDataShop(TypeEquipment type) const;

    // Reads tables/DataShopSkin.json: {"Boy": [{"idSkin", "typeUnlock": ["COIN", ...],
    // "numberVideoUnlock", "numberCoinUnlock"}], "Girl": [...]}. A broken file or entry is
    // reported in `problems` and left out.
    static DataShopSkin Load(const std::filesystem::path& file, Database::ContentProblems& problems);
};

}  // namespace Kestrel
