#pragma once
// The short description a song is generated from: what songsmith composes, and what the loader
// needs to check a chart against its music (tempo for the beat grid, length for the end).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/chart/ContentProblem.h"

namespace Kestrel::Database {

struct SongDescriptionResult;

struct SongDescription {
    // One block of the song's form. Singing parts are exchanges: the opponent sings `phrase` bars,
    // the boy answers with `phrase` bars, until the part's bars are used up.
    struct Part {
        std::string part;  // intro, verse, build, chorus, break, final, outro
        int bars = 0;
        int phrase = 2;

        bool Sung() const {
            return part == "verse" || part == "build" || part == "chorus" || part == "final";
        }
    };

    // No part is longer than the longest song at the slowest tempo (600 s at 40 bpm is 100 bars).
    static constexpr uint64_t MAX_PART_BARS = 1000;

    std::string id;
    std::string title;
    double tempo = 100;  // beats per minute, four beats a bar
    std::string key;     // "A minor", "F# major"
    int tonic = 9;       // pitch class of the key's tonic, C = 0
    bool minor = true;
    double length = 60;  // seconds of music, the same for both tracks
    std::string style;   // hiphop, synthpop, rock, breakbeat
    uint32_t seed = 1;
    std::string opponentVoice = "rough";  // rough, deep, girl
    std::string playerVoice = "boy";
    std::vector<Part> plan;

    double BeatSeconds() const { return 60.0 / tempo; }
    double BarSeconds() const { return 4.0 * BeatSeconds(); }
    double StepMs() const { return 15000.0 / tempo; }  // a sixteenth note
    int PlanBars() const;

    static SongDescriptionResult Parse(std::string_view text, const std::string& file);
    static SongDescriptionResult Load(const std::filesystem::path& path);

    static inline const char* const STYLES[] = {"hiphop", "synthpop", "rock", "breakbeat"};
    static inline const char* const VOICES[] = {"rough", "deep", "girl", "boy"};
};

struct SongDescriptionResult {
    std::optional<SongDescription> description;
    ContentProblems problems;

    explicit operator bool() const { return description.has_value(); }
};

}  // namespace Kestrel::Database
