/*
 * Reads the text once, line by line, keeping the current section name to decide how each line is
 * parsed. Faulty timing points and hit objects are recorded and skipped so that one pass can name
 * them all. Only then are mode, key count, tempo and notes checked, the notes sorted and tested
 * for overlaps within a lane, and the bar lines laid out. The chart is added to the song as the
 * last step, so an empty chart list is how a caller sees that reading failed, even when title and
 * audio name are filled in.
 */
#include "game/content/import/ManiaChartReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "game/content/import/ImportText.h"

namespace Kestrel::Import {

namespace {

// The width of the playfield the x of a hit object is given in; a column is a quarter of it.
constexpr double PLAYFIELD_WIDTH = 512;
constexpr int TYPE_CIRCLE = 1;
constexpr int TYPE_HOLD = 128;
// Songs are far shorter than an hour, and no tempo is faster than 6000 beats a minute; both keep
// the bar lines a bounded list.
constexpr double MAX_TIME_MS = 3'600'000;
constexpr double MIN_BEAT_LENGTH_MS = 10;

using ImportText::Number;
using ImportText::Trim;

// Empty fields are kept, so positions stay fixed: "a,,b" gives "a", "" and "b". Even empty text
// gives one part, which is why callers may use index 0 without a check. The parts are views into
// the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        // After the last part this moves start beyond the size and ends the loop; a separator at
        // the very end still gives one final empty part.
        start = end + 1;
    }
    return parts;
}

struct TimingPoint {
    double timeMs = 0;
    double beatLengthMs = 0;
    int meter = 4;
};

}  // namespace

ManiaChart ManiaChartReader::Read(std::string_view text, const std::string& file) {
    ManiaChart result;
    ImportedSong& song = result.song;
    auto problem = [&](int line, std::string reason) {
        song.problems.push_back({file, std::move(reason), line});
    };

    std::string section;
    std::optional<double> mode, keys;
    int modeLine = 0, keysLine = 0;
    std::string version;
    std::vector<TimingPoint> timing;
    ImportedChart chart;
    chart.file = file;
    chart.line = 1;
    // Cleared by a faulty line instead of returning at once, so that later lines are still checked
    // and reported.
    bool ok = true;
    bool sawHeader = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        // Skipped lines have already been counted, so line numbers in problems match the file.
        if (line.empty() || line.starts_with("//")) continue;
        if (!sawHeader) {
            sawHeader = true;
            // A byte order mark may come first.
            std::string_view header = line;
            if (header.starts_with("\xEF\xBB\xBF")) header.remove_prefix(3);
            if (!header.starts_with("osu file format v")) {
                problem(lineNumber, "not an .osu file: it must begin with 'osu file format v'");
                return result;
            }
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        if (section == "General" || section == "Metadata" || section == "Difficulty") {
            // Only the first colon separates key from value, so a title may hold colons itself.
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view key = Trim(line.substr(0, colon));
            const std::string_view value = Trim(line.substr(colon + 1));
            if (key == "AudioFilename") {
                song.audioFile = std::string(value);
                song.audioLine = lineNumber;
            } else if (key == "AudioLeadIn") {
                const auto ms = Number(value);
                if (!ms || *ms < 0) {
                    problem(lineNumber, fmt::format("AudioLeadIn '{}' is not a number of ms from 0", value));
                    ok = false;
                } else {
                    result.audioLeadInMs = *ms;
                }
            } else if (key == "Mode") {
                mode = Number(value);
                modeLine = lineNumber;
            } else if (key == "Title") {
                song.title = std::string(value);
            } else if (key == "Artist") {
                song.artist = std::string(value);
            } else if (key == "Version") {
                version = std::string(value);
            } else if (key == "CircleSize") {
                keys = Number(value);
                keysLine = lineNumber;
            }
        } else if (section == "TimingPoints") {
            // time,beatLength,meter,sampleSet,sampleIndex,volume,uninherited,effects
            const auto fields = Split(line, ',');
            const auto time = Number(fields[0]);
            const auto beatLength = fields.size() > 1 ? Number(fields[1]) : std::nullopt;
            if (!time || !beatLength) {
                problem(lineNumber, fmt::format("timing point '{}' needs a time and a beat length", line));
                ok = false;
                continue;
            }
            // Old files have no uninherited field: every point with a positive beat length sets the tempo.
            const bool uninherited = fields.size() > 6 ? Number(fields[6]).value_or(1) != 0 : *beatLength > 0;
            if (!uninherited) continue;  // scroll speed only
            // With beats of at least 10 ms and a meter of at least 1, no bar is shorter than 10
            // ms, which limits how many bar lines the loop at the end can add.
            if (*beatLength < MIN_BEAT_LENGTH_MS || std::abs(*time) > MAX_TIME_MS) {
                problem(lineNumber,
                        fmt::format("timing point at {} ms: beat length {} ms must be at least {} ms", *time,
                                    *beatLength, MIN_BEAT_LENGTH_MS));
                ok = false;
                continue;
            }
            const auto meter = fields.size() > 2 ? Number(fields[2]) : std::nullopt;
            // A meter that is absent, unreadable or below 1 becomes 4, so a bar can never have
            // zero length; the bar loop would not end if it did.
            timing.push_back({*time, *beatLength, meter.value_or(0) >= 1 ? int(meter.value_or(4)) : 4});
        } else if (section == "HitObjects") {
            // x,y,time,type,hitSound,objectParams,hitSample; a hold's params begin with its end time.
            const auto fields = Split(line, ',');
            const auto x = Number(fields[0]);
            // With fewer than four fields both time and type stay empty, so the one check below
            // covers short lines as well as unreadable numbers.
            const auto at = fields.size() > 3 ? Number(fields[2]) : std::nullopt;
            const auto type = fields.size() > 3 ? Number(fields[3]) : std::nullopt;
            if (!x || !at || !type) {
                problem(lineNumber, fmt::format("hit object '{}' needs x, y, time and type", line));
                ok = false;
                continue;
            }
            const double time = at.value_or(0);
            if (std::abs(time) > MAX_TIME_MS) {
                problem(lineNumber,
                        fmt::format("hit object at {} ms is more than an hour from the start", time));
                ok = false;
                continue;
            }
            const int kind = int(type.value_or(0));
            // Columns are 128 wide with four keys: x = 192 gives 1.5, so lane 1. The right edge, x
            // = 512, gives 4 and is clamped to lane 3.
            const int lane = std::clamp(int(std::floor(x.value_or(0) * KEYS / PLAYFIELD_WIDTH)), 0, KEYS - 1);
            ImportedNote note{time, lane, 0, lineNumber};
            // The type is a set of bits, so other bits may be set as well: 5 contains 1 and is a
            // tap. The hold bit is tested first and wins if both are set.
            if (kind & TYPE_HOLD) {
                // The end time is the part before the first colon: "1500:0:0:0:0:" on a note at
                // 1000 gives a hold of 500 ms.
                const double holdEnd = fields.size() > 5 ? Number(Split(fields[5], ':')[0]).value_or(-1) : -1;
                if (holdEnd < time || holdEnd > MAX_TIME_MS) {
                    problem(lineNumber,
                            fmt::format("hold note at {} ms has no end time after its start", time));
                    ok = false;
                    continue;
                }
                note.holdMs = holdEnd - time;
            } else if (!(kind & TYPE_CIRCLE)) {
                problem(lineNumber,
                        fmt::format("hit object type {} is neither a note nor a hold note", kind));
                ok = false;
                continue;
            }
            chart.notes.push_back(note);
        }
    }
    // Reached by text that is empty or holds nothing but blank and comment lines.
    if (!sawHeader) {
        problem(1, "the file is empty");
        return result;
    }
    // Mode 0 (the default) is not mania; neither is a key count other than four.
    if (mode.value_or(0) != MANIA_MODE) {
        problem(modeLine ? modeLine : 1,
                fmt::format("Mode {} is not mania ({}); only 4-key mania charts are played", mode.value_or(0),
                            MANIA_MODE));
        return result;
    }
    if (keys.value_or(0) != KEYS) {
        problem(keysLine ? keysLine : 1,
                fmt::format("{} keys (CircleSize); only 4-key mania charts are played", keys.value_or(0)));
        return result;
    }
    if (timing.empty()) {
        problem(1, "[TimingPoints] has no point with a beat length: the chart has no tempo");
        ok = false;
    }
    if (chart.notes.empty()) {
        problem(1, "[HitObjects] is empty: the chart has no notes");
        ok = false;
    }
    // Tempo and notes are both checked before leaving, so a file lacking both gets both problems.
    if (!ok) return result;

    // The file's order is not relied on. The overlap check, the density and the use of the last
    // note below all need time order; the lane settles chords.
    std::stable_sort(chart.notes.begin(), chart.notes.end(),
                     [](const ImportedNote& a, const ImportedNote& b) {
                         return a.timeMs < b.timeMs || (a.timeMs == b.timeMs && a.lane < b.lane);
                     });
    // A note that starts while its lane is still held cannot be played.
    std::array<std::optional<ImportedNote>, KEYS> held;
    for (const ImportedNote& note : chart.notes) {
        auto& h = held[size_t(note.lane)];
        // The end of a hold counts as held: after a hold from 1000 to 1500, a note at 1500 is
        // refused and one at 1501 is accepted. A tap has length 0, so two taps at the same time in
        // one lane are refused too.
        if (h && note.timeMs <= h->timeMs + h->holdMs) {
            problem(note.line, fmt::format("a note at {} ms in a lane still held by the hold at line {}",
                                           note.timeMs, h->line));
            ok = false;
        }
        // Keeps the note that ends latest, not the newest. With a hold from 1000 to 3000 and a tap
        // at 1500, a note at 2000 must still be compared with 3000.
        if (!h || note.timeMs + note.holdMs > h->timeMs + h->holdMs) h = note;
    }
    if (!ok) return result;

    // Bars: each tempo holds until the next one; the bar lines before the first point go back to 0.
    std::stable_sort(timing.begin(), timing.end(),
                     [](const TimingPoint& a, const TimingPoint& b) { return a.timeMs < b.timeMs; });
    const double lastMs = chart.notes.back().timeMs + chart.notes.back().holdMs;
    for (size_t i = 0; i < timing.size(); ++i) {
        const double bar = timing[i].beatLengthMs * timing[i].meter;
        const double from = timing[i].timeMs;
        const bool last = i + 1 == timing.size();
        const double to = last ? lastMs : timing[i + 1].timeMs;
        double first = from;
        // Steps back by whole bars to the first bar line from 0 on. With a point at 5000 and bars
        // of 2000, two bars are taken off and the first line is at 1000; a point at -500 moves
        // forward to 1500.
        if (i == 0) first -= std::floor(from / bar) * bar;
        // A tempo stops short of the next point, which adds its own bar line there; including it
        // would put the line in twice. The last tempo has no successor, so its end is included.
        for (double t = first; last ? t <= to : t < to; t += bar) chart.barStartsMs.push_back(t);
    }
    chart.name = version.empty() ? "Mania" : version;
    chart.rank = chart.Density();  // the format has no difficulty slot of its own
    song.charts.push_back(std::move(chart));
    return result;
}

}  // namespace Kestrel::Import
