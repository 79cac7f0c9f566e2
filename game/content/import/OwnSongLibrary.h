#pragma once
// The player's own songs: every folder in the data directory's songs/ folder, read at start-up
// in name order. A folder that is no song, or whose title another song already has (an authored
// one or an earlier folder), is named with its problems and left out; the rest load. Folders in
// our own form that the index (OwnSongIndex) knows unchanged are taken from it, their charts
// left to be read when played, so start-up does not grow with the size of the charts.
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

    enum class Charts { Read, WhenPlayed };

    std::vector<OwnSong> songs;
    Database::ContentProblems problems;

    // `takenTitles`: the authored song ids, which no song of the player's may share. With
    // Charts::WhenPlayed an indexed song comes with `chartsPending`; the index is brought up to
    // date either way.
    static OwnSongLibrary Load(const std::filesystem::path& songsDir,
                               const std::set<std::string>& takenTitles, const SpeedTable& speeds,
                               Charts charts = Charts::Read);
    // Reads the pending charts of `song` from its folder; false, with the problems, when the
    // folder no longer reads.
    static bool ReadCharts(OwnSong& song, Database::ContentProblems& problems);
};

}  // namespace Kestrel::Import
