#pragma once
// The stage of one song: its opponent.
#include <string>

#include "game/content/chart/CatalogueCharacter.h"

namespace Kestrel::Database {

struct CatalogueStage {
    std::string song;
    CatalogueCharacter characters;
};

}  // namespace Kestrel::Database
