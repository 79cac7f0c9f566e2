#pragma once
// A named, ordered list of songs: an authored category or one generated each day.
#include <string>
#include <vector>

#include "game/content/SongData.h"

namespace Kestrel::Database {

struct CategoryData {
    std::string category;  // its id, also its tab name
    std::vector<const SongData*> songs;

    CategoryData() = default;
    explicit CategoryData(std::string id) : category(std::move(id)) {}
};

struct SongDatabase {
    std::vector<CategoryData> categoriesInOrder;
    const std::vector<CategoryData>& CategoriesInOrder() const { return categoriesInOrder; }
};

}  // namespace Kestrel::Database
