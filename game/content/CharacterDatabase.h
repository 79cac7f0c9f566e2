#pragma once
// One opponent: its pictures, its animated skeleton and where it stands; and the stage of a
// song that names it. Pictures are assets-relative paths the screens load and cache.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace Kestrel::Database {

struct CharacterDatabase {
    std::string characterName;  // "girl": the companion herself is the opponent
    std::string iconSong;
    std::string iconBattle;
    std::string backgroundImage;
    std::shared_ptr<const Engine::SkeletonData> characterSkeleton;
    Engine::Vector3 offsetCharacter{0, 0, 0};
    Engine::Vector3 scaleCharacter{1, 1, 1};
    bool haveCustomBoy = false;
    std::shared_ptr<const Engine::SkeletonData> boyCustomSkeleton;
    Engine::Vector3 offsetBoy{0, 0, 0};
    Engine::Vector3 scaleBoy{1, 1, 1};
};

struct StageInfo {
    const CharacterDatabase* characters = nullptr;
};

// Authoring-side grouping of stages by category; the game reads only `dictionaryStagesAll`.
struct CategoryStage {
    std::map<std::string, StageInfo> dictionaryStages;
};

struct StageDatabase {
    std::map<std::string, CategoryStage> dictionaryCategoryStages;
    std::map<std::string, StageInfo> dictionaryStagesAll;  // by song id
};

struct MashupCharacterDatabase {
    std::vector<const CharacterDatabase*> charactersMashup;
    const std::vector<const CharacterDatabase*>& CharactersMashup() const { return charactersMashup; }
};

}  // namespace Kestrel::Database
