#pragma once
// A song of the player's own, read from its folder and ready for the game: its title (also its
// id), its one audio file and its three charts. Taken from the library's index, it holds all but
// the charts (`chartsPending`), which are read from the folder when the song is played.
#include <array>
#include <cstdint>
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
    // What tells this song from another of the same title: the title its charts gave it (before
    // a number made it unique), the artist and the audio file's fingerprint.
    std::string importedTitle;
    std::string audioFingerprint;
    int64_t addedAt = 0;  // when it was imported, seconds since 1970 (0: not known)
    bool chartsPending = false;
    std::array<int, 3> playerNotes{};  // by Difficult, known also while the charts are pending
    double lastNoteEndSeconds = 0;     // from the music start, of the last note of any chart

    Database::Song& Chart(Database::Difficult diff) { return charts[size_t(diff)]; }
    const Database::Song& Chart(Database::Difficult diff) const { return charts[size_t(diff)]; }
};

}  // namespace Kestrel::Import
