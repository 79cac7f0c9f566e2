#pragma once
// The file that makes a folder a song in our own form: `song.json` beside the audio file and the
// three charts (easy.json, normal.json, hard.json, each a chart in the authored form).
//   {"title": "Night Drive", "artist": "Me", "audio": "night_drive.ogg", "timeDataOffset": 0,
//    "source": "night_drive.sm"}
// `audio` is a file name inside the folder; `artist`, `timeDataOffset` (ms), `source` (what
// the song was imported from), `titleTranslit` and `artistTranslit` may be left out. An import
// also writes what tells the song from another of the same title, `importedTitle` (the title its
// charts gave) and `audioFingerprint`, and when it was added, `added` (seconds since 1970).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/content/chart/ContentProblem.h"

namespace Kestrel::Import {

struct OwnSongManifest {
    static inline const std::string FILE_NAME = "song.json";
    static constexpr std::array<const char*, 3> CHART_FILES = {"easy.json", "normal.json", "hard.json"};
    // A title is a song row's name: short enough to be read there.
    static constexpr size_t MAX_TITLE_LENGTH = 60;

    std::string title;
    std::string artist;
    std::string titleTranslit;  // the title and artist in Latin letters, where the source had them
    std::string artistTranslit;
    std::string audio;
    float timeDataOffset = 0;
    std::string source;
    std::string importedTitle;
    std::string audioFingerprint;
    int64_t added = 0;

    static std::optional<OwnSongManifest> Parse(std::string_view text, const std::string& file,
                                                Database::ContentProblems& problems);
    std::string Dump() const;
    // Why `title` cannot name a song (empty, too long, control characters), or nothing.
    static std::optional<std::string> TitleProblem(const std::string& title);
};

}  // namespace Kestrel::Import
