#pragma once
// `songsmith build`: from a song description to its two tracks and its three charts.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"
#include "game/content/chart/Difficult.h"
#include "game/content/chart/Song.h"
#include "tools/songsmith/Composition.h"
#include "tools/songsmith/StereoBuffer.h"

namespace Kestrel::Songsmith {

class SongBuilder {
public:
    struct Options {
        bool charts = true;
        bool audio = true;
    };
    struct Rendered {
        StereoBuffer instrumental;
        std::vector<float> vocals;
    };

    static inline const std::string INSTRUMENTAL_FILE = "song.ogg";
    static inline const std::string VOCAL_FILE = "voice.ogg";
    static constexpr double INSTRUMENTAL_RMS_DB = -18.0;
    static constexpr double VOCAL_RMS_DB = -17.0;
    static constexpr double CEILING_DB = -2.5;  // below -1 dBFS with room for the encoder

    static std::string ChartFile(Database::Difficult diff);  // easy.json, normal.json, hard.json

    // Reads the description and writes what `options` asks into `outDir`. Returns the problems;
    // empty means every file was written.
    static Database::ContentProblems Build(const std::filesystem::path& description,
                                           const std::filesystem::path& outDir, Options options);

    static std::array<Database::Song, 3> Charts(const Composition& song);
    // Both tracks, mastered, `song.frames` long.
    static Rendered Render(const Composition& song);
};

}  // namespace Kestrel::Songsmith
