#pragma once
// The authored catalogue read from an assets directory into plain data: categories in display
// order, songs with their built charts, the stage of each song, the characters and the mashup pool.
// Loading never throws: each broken file or entry is reported as a problem and left out, and the
// rest loads. A song is kept only with its description, its three charts and its stage all valid.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/chart/CatalogueCategory.h"
#include "game/content/chart/CatalogueCharacter.h"
#include "game/content/chart/CatalogueSong.h"
#include "game/content/chart/CatalogueStage.h"
#include "game/content/chart/ContentProblem.h"

namespace Kestrel::Database {

class Catalogue {
public:
    static inline const std::string FILE_NAME = "catalogue.json";
    // A song's timeDataOffset shifts its notes against the music by at most a minute.
    static constexpr float MAX_TIME_DATA_OFFSET_MS = 60000.0f;

    std::filesystem::path root;                            // the assets directory
    std::vector<CatalogueCategory> categoriesInOrder;      // only songs that loaded
    std::vector<CatalogueSong> songs;                      // categories in order, songs in list order
    std::map<std::string, CatalogueStage> stages;          // by song id
    std::optional<CatalogueStage> defaultStage;            // for songs without their own (the player's)
    std::map<std::string, CatalogueCharacter> characters;  // the character table, by name
    std::vector<CatalogueCharacter> charactersMashup;
    ContentProblems problems;

    static Catalogue Load(const std::filesystem::path& assetsDir);

    const CatalogueSong* FindSong(const std::string& id) const;
    const CatalogueStage* FindStage(const std::string& id) const;
    const CatalogueCategory* FindCategory(const std::string& id) const;

    std::filesystem::path Resolve(const std::string& relative) const { return root / relative; }
    // Where a skeleton named in the catalogue lives, relative to the assets directory.
    static std::string SkeletonFile(const std::string& skeletonName) {
        return "characters/" + skeletonName + ".json";
    }
    // Content paths stay inside the assets directory: relative, no "..", no empty parts.
    static bool IsSafeRelativePath(const std::string& path);
    // Skeleton names become file names: lower-case letters, digits and '_' only.
    static bool IsSafeName(const std::string& name);

private:
    std::unordered_map<std::string, size_t> songIndex_;
};

}  // namespace Kestrel::Database
