#pragma once
// The properties the readers of the player's own song files must keep on any input (step charts,
// 4-key .osu files, our own song.json), shared by the libFuzzer targets and by the test that
// replays their seed corpus. Each check answers "" when the input behaved, or what went wrong.
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "game/content/chart/Catalogue.h"
#include "game/content/import/ChartConversion.h"
#include "game/content/import/ManiaChartReader.h"
#include "game/content/import/OwnSongManifest.h"
#include "game/content/import/StepChartReader.h"

namespace KestrelFuzz {

inline const std::string FUZZ_CHART = "fuzz.chart";

// Every problem names the file, a line from 0 and a reason; every chart kept is playable: notes
// in time order inside `maxMs` of the start, in the four lanes, holds of a finite length from 0,
// bar lines ascending; and it converts to the game's form, fitted to a track, without a fault.
inline std::string CheckImportedSong(const Kestrel::Import::ImportedSong& song, double maxMs) {
    using Kestrel::Import::ImportedChart;
    for (const auto& p : song.problems)
        if (p.file != FUZZ_CHART || p.reason.empty() || p.line < 0)
            return "a problem without the file, its line or a reason: " + p.ToString();
    for (const ImportedChart& chart : song.charts) {
        if (chart.name.empty()) return "a chart without a name";
        if (chart.notes.empty()) return fmt::format("the {} chart kept without notes", chart.name);
        for (size_t i = 0; i < chart.notes.size(); ++i) {
            const auto& n = chart.notes[i];
            if (!(std::abs(n.timeMs) <= maxMs) || n.lane < 0 || n.lane > 3 || !(n.holdMs >= 0) ||
                !(n.timeMs + n.holdMs <= 2 * maxMs))
                return fmt::format("note {} of {}: {} ms, lane {}, held {} ms", i, chart.name, n.timeMs,
                                   n.lane, n.holdMs);
            if (i > 0 && n.timeMs < chart.notes[i - 1].timeMs)
                return "notes out of time order in " + chart.name;
        }
        for (size_t i = 0; i < chart.barStartsMs.size(); ++i)
            if (!std::isfinite(chart.barStartsMs[i]) ||
                (i > 0 && chart.barStartsMs[i] < chart.barStartsMs[i - 1]))
                return fmt::format("bar line {} of {} is {}", i, chart.name, chart.barStartsMs[i]);
        Kestrel::Import::ChartConversion::ToSong(chart, "x", Kestrel::Import::SpeedTable());
    }
    if (!song.charts.empty()) {
        std::vector<ImportedChart> charts = song.charts;
        Kestrel::Database::ContentProblems problems;
        Kestrel::Import::ChartConversion::FitToMusic(charts, 60'000, problems);
        if (!charts.empty()) Kestrel::Import::ChartConversion::ChooseDifficulties(charts);
    }
    return {};
}

inline std::string CheckStepChart(std::string_view input) {
    return CheckImportedSong(Kestrel::Import::StepChartReader::Read(input, FUZZ_CHART), 24 * 3600 * 1000.0);
}

// A mania chart also keeps its lanes free of overlapping notes.
inline std::string CheckOsuChart(std::string_view input) {
    const auto read = Kestrel::Import::ManiaChartReader::Read(input, FUZZ_CHART);
    if (auto bad = CheckImportedSong(read.song, 3'600'000); !bad.empty()) return bad;
    for (const auto& chart : read.song.charts) {
        double heldUntil[4] = {-1e300, -1e300, -1e300, -1e300};
        for (const auto& n : chart.notes) {
            if (n.timeMs <= heldUntil[n.lane]) return fmt::format("a note at {} ms inside a hold", n.timeMs);
            heldUntil[n.lane] = std::max(heldUntil[n.lane], n.timeMs + n.holdMs);
        }
    }
    return {};
}

// A manifest that reads holds a title that names a song, a plain audio name and an offset in
// range, and writes back as a manifest that reads to the same text.
inline std::string CheckOwnSongManifest(std::string_view input) {
    using Kestrel::Import::OwnSongManifest;
    Kestrel::Database::ContentProblems problems;
    const auto manifest = OwnSongManifest::Parse(input, FUZZ_CHART, problems);
    for (const auto& p : problems)
        if (p.file != FUZZ_CHART || p.reason.empty()) return "a problem without the file or a reason";
    if (!manifest) return problems.empty() ? "refused without a problem" : "";
    if (OwnSongManifest::TitleProblem(manifest->title)) return "a title that names no song kept";
    if (manifest->audio.empty() || manifest->audio.find('/') != std::string::npos)
        return "the audio name '" + manifest->audio + "' kept";
    if (!(std::abs(manifest->timeDataOffset) <= Kestrel::Database::Catalogue::MAX_TIME_DATA_OFFSET_MS))
        return "an offset out of range kept";
    const std::string written = manifest->Dump();
    Kestrel::Database::ContentProblems again;
    const auto reread = OwnSongManifest::Parse(written, FUZZ_CHART, again);
    if (!reread) return "its own dump does not read (" + again.at(0).reason + "): " + written;
    if (reread->Dump() != written) return "the dump changes when read and written again: " + written;
    return {};
}

}  // namespace KestrelFuzz
