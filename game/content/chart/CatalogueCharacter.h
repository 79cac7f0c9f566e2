#pragma once
// One opponent as authored: the fields of the game's CharacterDatabase, with its pictures and
// skeletons named by reference (resolved by the game when it builds the real entry).
#include <string>

#include "game/content/chart/CatalogueVector3.h"

namespace Kestrel::Database {

struct CatalogueCharacter {
    static inline const std::string GIRL = "girl";  // the companion herself is the opponent

    std::string characterName;
    std::string iconSong;           // assets-relative picture
    std::string iconBattle;         // assets-relative picture
    std::string backgroundImage;    // assets-relative picture of the stage
    std::string characterSkeleton;  // skeleton name: characters/<name>.json
    CatalogueVector3 offsetCharacter{0, 0, 0};
    CatalogueVector3 scaleCharacter{1, 1, 1};
    bool haveCustomBoy = false;
    std::string boyCustomSkeleton;  // skeleton name, set when haveCustomBoy
    CatalogueVector3 offsetBoy{0, 0, 0};
    CatalogueVector3 scaleBoy{1, 1, 1};
};

}  // namespace Kestrel::Database
