#pragma once
// An authored category: its id (also its tab name) and its song ids in display order.
#include <string>
#include <vector>

namespace Kestrel::Database {

struct CatalogueCategory {
    std::string category;
    std::vector<std::string> songs;
};

}  // namespace Kestrel::Database
