#pragma once
// A position or scale as authored in the catalogue; the game turns it into its own vector type.

namespace Kestrel::Database {

struct CatalogueVector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const CatalogueVector3&) const = default;
};

}  // namespace Kestrel::Database
