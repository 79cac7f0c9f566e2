#pragma once
// The wrapper a chart is authored in: one member "song" holding the chart with its raw note rows.
// Parsing validates every field and runs the authoring step; writing gives the authored form.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/content/chart/ContentProblem.h"
#include "game/content/chart/Song.h"

namespace Kestrel::Database {

struct SongJsonResult;

struct SongJson {
    // Bounds a chart's numbers are held to, checked on the floats it keeps. Songs are much shorter
    // than the hour; the exact check against the music is Validate's.
    static constexpr float MIN_SPEED = 0.1f;
    static constexpr float MAX_SPEED = 10.0f;
    static constexpr float MAX_TIME_MS = 3'600'000.0f;
    static constexpr long long MAX_SECTION_STEPS = 1 << 16;

    Song song;

    // Parses the authored form; `file` names the source in every problem. On any problem the
    // result holds no chart. sectionData and playerNotes are built by ChartAuthoring.
    static SongJsonResult Parse(std::string_view text, const std::string& file);
    static SongJsonResult Load(const std::filesystem::path& path);

    // Authored form (rows, no sectionData), the same bytes for the same chart.
    std::string Dump() const;

    // Problems of a parsed chart against its music: notes before the music start or past its end
    // (after subtracting timeDataOffset), sections out of time order, and a note that starts while
    // the same singer still holds the same lane.
    static ContentProblems Validate(const Song& song, double musicLengthMs, double timeDataOffset,
                                    const std::string& file);
};

struct SongJsonResult {
    std::optional<SongJson> chart;
    ContentProblems problems;

    explicit operator bool() const { return chart.has_value(); }
};

}  // namespace Kestrel::Database
