#pragma once
// `songsmith check`: everything the game will rely on in a catalogue, checked before it ships.
// Runs the game's own loader, then looks at what the loader does not open: the audio (length,
// level, no clipping), the beat grid of every note, the character skeletons and their animations,
// the pictures and the sound manager's clips.
#include <filesystem>

#include "game/content/chart/ContentProblem.h"

namespace Kestrel::Songsmith {

class CatalogueCheck {
public:
    struct Options {
        bool audio = true;  // decode the audio to check its level; otherwise only its header
    };
    static Database::ContentProblems Run(const std::filesystem::path& assetsDir, Options options);

    static inline const std::string SOUND_TABLE = "sounds/sounds.json";
    static constexpr double PEAK_LIMIT_DB = -1.0;
    static constexpr double AUDIBLE_RMS_DB = -40.0;
};

}  // namespace Kestrel::Songsmith
