#pragma once
// Reads one song folder in any of the forms a player may bring: our own form (song.json and the
// three charts), a step chart (.ssc, else .sm) or 4-key mania charts (.osu, one per difficulty),
// each beside its audio file (OGG, WAV, FLAC or MP3). Charts of another format become the game's
// three difficulties. Every problem names its file, and its line where the format has lines; a
// chart with a problem is left out, and a song with no chart left, or without audio that plays,
// is no song.
#include <filesystem>
#include <optional>

#include "game/content/chart/ContentProblem.h"
#include "game/content/import/OwnSong.h"
#include "game/content/import/SpeedTable.h"

namespace Kestrel::Import {

struct SongFolderResult {
    std::optional<OwnSong> song;
    Database::ContentProblems problems;

    explicit operator bool() const { return song.has_value(); }
};

class SongFolder {
public:
    static SongFolderResult Read(const std::filesystem::path& folder, const SpeedTable& speeds);
    // Whether `folder` itself (not below it) holds a chart of a form Read takes.
    static bool HoldsChart(const std::filesystem::path& folder);
    // Whether `file` is one of the audio kinds a song may have (by its extension).
    static bool IsAudioFile(const std::filesystem::path& file);
};

}  // namespace Kestrel::Import
