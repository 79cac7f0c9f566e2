#pragma once
// The player's own songs: every folder in the data directory's songs/ folder, read at start-up
// in name order. A folder that is no song, or whose title another song already has (an authored
// one or an earlier folder), is named with its problems and left out; the rest load.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"
#include "game/content/import/OwnSong.h"
#include "game/content/import/SpeedTable.h"

namespace Kestrel::Import {

struct OwnSongLibrary {
    static inline const std::string FOLDER = "songs";  // in the data directory
    static inline const std::string CATEGORY = "My Songs";

    std::vector<OwnSong> songs;
    Database::ContentProblems problems;

    // `takenTitles`: the authored song ids, which no song of the player's may share.
    static OwnSongLibrary Load(const std::filesystem::path& songsDir,
                               const std::set<std::string>& takenTitles, const SpeedTable& speeds);
};

}  // namespace Kestrel::Import
