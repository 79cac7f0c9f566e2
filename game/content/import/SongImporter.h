#pragma once
// `kestrel --import PATH`: reads a song folder in any form a player may bring, converts it to our
// own form (song.json, the three charts, the audio file) and puts it into the songs/ folder of
// the data directory, where the game finds it at start-up. The song is written beside its final
// place first and read back like the game reads it; only then does it take that place (replacing
// an earlier import of the same title), so a failed import leaves nothing half-written.
#include <filesystem>
#include <set>
#include <string>

#include "game/content/chart/ContentProblem.h"
#include "game/content/import/OwnSong.h"
#include "game/content/import/SpeedTable.h"

namespace Kestrel::Import {

struct ImportOutcome {
    bool imported = false;
    OwnSong song;  // as the game reads it from its new folder
    std::filesystem::path folder;
    Database::ContentProblems problems;  // also, on success, the charts that were left out
};

class SongImporter {
public:
    // `takenTitles`: the authored song ids; a song with such a title is renamed "Title 2".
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
