#pragma once
// A song of the player's own, read from its folder and ready for the game: its title (also its
// id), its one audio file and its three charts.
#include <array>
#include <filesystem>
#include <string>

#include "game/content/chart/Difficult.h"
#include "game/content/chart/Song.h"

namespace Kestrel::Import {

struct OwnSong {
    std::string title;
    std::string artist;
    // In Latin letters, where the chart file gives them: shown where the fonts cannot draw the title.
    std::string titleTranslit;
    std::string artistTranslit;
    std::filesystem::path folder;
    std::filesystem::path audio;           // inside `folder`
    std::string source;                    // the chart file the song was read from, a name in `folder`
    float timeDataOffset = 0;              // ms subtracted from every note time
    double lengthSeconds = 0;              // of the audio
    std::array<Database::Song, 3> charts;  // by Difficult
    std::array<std::filesystem::path, 3> chartFiles;  // the file each chart was read from
    std::array<std::string, 3>
        chartNames;  // what each difficulty was made from ("Hard 9 in x.sm"), when imported

    Database::Song& Chart(Database::Difficult diff) { return charts[size_t(diff)]; }
    const Database::Song& Chart(Database::Difficult diff) const { return charts[size_t(diff)]; }
};

}  // namespace Kestrel::Import
