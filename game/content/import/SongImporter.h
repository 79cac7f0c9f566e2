#pragma once
// `kestrel --import PATH`: reads a song folder in any form a player may bring, converts it to our
// own form (song.json, the three charts, the audio file) and puts it into the songs/ folder of
// the data directory, where the game finds it at start-up. The song is written beside its final
// place first and read back like the game reads it; only then does it take that place, so a
// failed import leaves nothing half-written.
// A song is the same song when its title (as its charts give it), artist and audio file are the
// same: it replaces the earlier import in its folder and keeps its title, so it keeps its records.
// A different song of a title that is taken (an authored song's or another own song's) is kept
// beside it as "Title 2", "Title 3"...
#include <filesystem>
#include <set>
#include <string>

#include "game/content/chart/ContentProblem.h"
#include "game/content/import/OwnSong.h"
#include "game/content/import/SpeedTable.h"

namespace Kestrel::Import {

struct ImportOutcome {
    enum class Placement {
        Added,     // a song new to the library
        Replaced,  // the same song imported before: it took that one's place and records
        Beside,    // another song has its title: kept beside it under a number
    };
    bool imported = false;
    std::filesystem::path source;  // the folder it was imported from
    Placement placement = Placement::Added;
    std::string takenTitle;  // Beside: the title another song has
    OwnSong song;            // as the game reads it from its new folder
    std::filesystem::path folder;
    Database::ContentProblems problems;  // also, on success, the charts that were left out
};

class SongImporter {
public:
    // `takenTitles`: the authored song ids; a song with such a title is kept as "Title 2".
    SongImporter(std::filesystem::path songsDir, std::set<std::string> takenTitles, SpeedTable speeds)
        : songsDir_(std::move(songsDir)), takenTitles_(std::move(takenTitles)), speeds_(std::move(speeds)) {}

    ImportOutcome Import(const std::filesystem::path& source) const;

    // The folder name for a title: letters and digits kept (lower case), the rest one '_'.
    static std::string FolderName(const std::string& title);

private:
    std::filesystem::path songsDir_;
    std::set<std::string> takenTitles_;
    SpeedTable speeds_;
};

}  // namespace Kestrel::Import
