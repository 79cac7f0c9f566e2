#include "game/content/import/ManiaChartReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "game/content/import/ImportText.h"

namespace Kestrel::Import {

namespace {

// The width of the playfield the x of a hit object is given in; a column is a quarter of it.
constexpr double PLAYFIELD_WIDTH = 512;
constexpr int TYPE_CIRCLE = 1;
constexpr int TYPE_SLIDER = 2;
constexpr int TYPE_SPINNER = 8;
constexpr int TYPE_HOLD = 128;
constexpr double MAX_TYPE = 255;  // the type's flags fill one byte
// Songs are far shorter than an hour, and no tempo is faster than 6000 beats a minute; both keep
// the bar lines a bounded list.
constexpr double MAX_TIME_MS = 3'600'000;
constexpr double MIN_BEAT_LENGTH_MS = 10;
constexpr double MAX_BEAT_LENGTH_MS = MAX_TIME_MS;
constexpr double MAX_METER = 1000;
// A slider travels 100 playfield pixels a beat at a slider multiplier and a velocity of 1; the
// inherited points scale the velocity by -100 / their beat length, from 0.1 to 10.
constexpr double SLIDER_PIXELS_PER_BEAT = 100;
constexpr double DEFAULT_SLIDER_MULTIPLIER = 1.4;
constexpr double MIN_VELOCITY = 0.1, MAX_VELOCITY = 10;
constexpr double MAX_SLIDER_MULTIPLIER = 10;
constexpr double MAX_SLIDES = 100'000;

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

bool Whole(double value, double low, double high) {
    return value >= low && value <= high && value == std::floor(value);
}

struct TimingPoint {
    double timeMs = 0;
    double beatLengthMs = 0;
    int meter = 4;
};

// Every point of [TimingPoints] as it bears on sliders: the tempo points set the beat length and
// a velocity of 1, the inherited ones only the velocity.
struct VelocityPoint {
    double timeMs = 0;
    double velocity = 1;
    bool tempo = false;
    double beatLengthMs = 0;  // of a tempo point
};

// A slider waiting for the timing points to give it its length in ms.
struct PendingSlider {
    size_t note = 0;    // in the chart's notes
    double pixels = 0;  // its length times the times it is travelled
};

// The end of each slider: its pixels at the velocity and beat length in force at its start.
bool EndSliders(std::vector<ImportedNote>& notes, const std::vector<PendingSlider>& sliders,
                std::vector<VelocityPoint> points, double multiplier,
                const std::function<void(int, std::string)>& problem) {
    std::stable_sort(points.begin(), points.end(),
                     [](const VelocityPoint& a, const VelocityPoint& b) { return a.timeMs < b.timeMs; });
    // The beat length in force at each point; before the first tempo point, that point's.
    // `points` holds a tempo point (a chart without one is refused before).
    std::vector<double> beatLengths(points.size());
    double beatLength = std::find_if(points.begin(), points.end(), [](const VelocityPoint& p) {
                            return p.tempo;
                        })->beatLengthMs;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].tempo) beatLength = points[i].beatLengthMs;
        beatLengths[i] = beatLength;
    }
    bool ok = true;
    for (const PendingSlider& slider : sliders) {
        ImportedNote& note = notes[slider.note];
        const auto after = std::upper_bound(points.begin(), points.end(), note.timeMs,
                                            [](double t, const VelocityPoint& p) { return t < p.timeMs; });
        const size_t at = after == points.begin() ? 0 : size_t(after - points.begin()) - 1;
        const double velocity = after == points.begin() ? 1 : points[at].velocity;
        const double beatMs = beatLengths[at];
        const double holdMs = slider.pixels / (multiplier * SLIDER_PIXELS_PER_BEAT * velocity) * beatMs;
        if (!(note.timeMs + holdMs <= MAX_TIME_MS)) {
            problem(note.line,
                    fmt::format("the slider at {} ms ends more than an hour from the start", note.timeMs));
            ok = false;
            continue;
        }
        note.holdMs = holdMs;
    }
    return ok;
}

}  // namespace

ManiaChart ManiaChartReader::Read(std::string_view text, const std::string& file) {
    ManiaChart result;
    ImportedSong& song = result.song;
    const std::function<void(int, std::string)> problem = [&](int line, std::string reason) {
        song.problems.push_back({file, std::move(reason), line});
    };

    std::string section;
    std::optional<double> mode, keys;
    int modeLine = 0, keysLine = 0;
    std::optional<double> sliderMultiplier;
    int sliderMultiplierLine = 0;
    std::string version;
    std::vector<TimingPoint> timing;
    std::vector<VelocityPoint> velocities;
    std::vector<PendingSlider> sliders;
    size_t objects = 0;
    ImportedChart chart;
    chart.file = file;
    chart.line = 1;
    bool ok = true;
    bool sawHeader = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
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
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view key = Trim(line.substr(0, colon));
            const std::string_view value = Trim(line.substr(colon + 1));
            if (key == "AudioFilename") {
                song.audioFile = std::string(value);
                song.audioLine = lineNumber;
            } else if (key == "AudioLeadIn") {
                const auto ms = Number(value);
                if (!ms || *ms < 0 || *ms > MAX_TIME_MS) {
                    problem(lineNumber, fmt::format("AudioLeadIn '{}' is not a number of ms from 0 to {}",
                                                    value, MAX_TIME_MS));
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
            } else if (key == "SliderMultiplier") {
                sliderMultiplier = Number(value).value_or(0);
                sliderMultiplierLine = lineNumber;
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
            if (std::abs(*time) > MAX_TIME_MS) {
                problem(lineNumber,
                        fmt::format("timing point at {} ms is more than an hour from the start", *time));
                ok = false;
                continue;
            }
            // Old files have no uninherited field: every point with a positive beat length sets the tempo.
            const bool uninherited = fields.size() > 6 ? Number(fields[6]).value_or(1) != 0 : *beatLength > 0;
            if (!uninherited) {
                // Scroll and slider speed only.
                const double velocity = *beatLength < 0 ? -100.0 / *beatLength : 1.0;
                velocities.push_back({*time, std::clamp(velocity, MIN_VELOCITY, MAX_VELOCITY)});
                continue;
            }
            if (*beatLength < MIN_BEAT_LENGTH_MS || *beatLength > MAX_BEAT_LENGTH_MS) {
                problem(lineNumber,
                        fmt::format("timing point at {} ms: beat length {} ms must be from {} ms to an hour",
                                    *time, *beatLength, MIN_BEAT_LENGTH_MS));
                ok = false;
                continue;
            }
            const auto meter = fields.size() > 2 ? Number(fields[2]) : std::nullopt;
            if (meter && *meter > MAX_METER) {
                problem(lineNumber, fmt::format("timing point at {} ms: a meter of {} beats is more than {}",
                                                *time, *meter, MAX_METER));
                ok = false;
                continue;
            }
            // No meter, or one under a beat, is the common four.
            timing.push_back({*time, *beatLength, meter && *meter >= 1 ? int(*meter) : 4});
            velocities.push_back({*time, 1, true, *beatLength});
        } else if (section == "HitObjects") {
            // x,y,time,type,hitSound,objectParams,hitSample; a hold's params begin with its end time,
            // a slider's are curve,slides,length and a spinner's its end time.
            ++objects;
            const auto fields = Split(line, ',');
            const auto x = Number(fields[0]);
            const auto at = fields.size() > 3 ? Number(fields[2]) : std::nullopt;
            const auto type = fields.size() > 3 ? Number(fields[3]) : std::nullopt;
            if (!x || !at || !type) {
                problem(lineNumber, fmt::format("hit object '{}' needs x, y, time and type", line));
                ok = false;
                continue;
            }
            const double time = *at, typeValue = *type;
            if (std::abs(time) > MAX_TIME_MS) {
                problem(lineNumber,
                        fmt::format("hit object at {} ms is more than an hour from the start", time));
                ok = false;
                continue;
            }
            if (!Whole(typeValue, 0, MAX_TYPE)) {
                problem(lineNumber, fmt::format("hit object type {} is not a whole number from 0 to {}",
                                                typeValue, MAX_TYPE));
                ok = false;
                continue;
            }
            const int kind = int(typeValue);
            const double column = std::floor(std::clamp(*x, 0.0, PLAYFIELD_WIDTH) * KEYS / PLAYFIELD_WIDTH);
            const int lane = std::min(int(column), KEYS - 1);
            ImportedNote note{time, lane, 0, lineNumber};
            // The end time of a hold (before its hit sample) or a spinner, when it has one after its start.
            auto endTime = [&]() -> std::optional<double> {
                const auto end = fields.size() > 5 ? Number(Split(fields[5], ':')[0]) : std::nullopt;
                if (!end || *end < time || *end > MAX_TIME_MS) return std::nullopt;
                return end;
            };
            if (kind & TYPE_HOLD) {
                const auto holdEnd = endTime();
                if (!holdEnd) {
                    problem(lineNumber,
                            fmt::format("hold note at {} ms has no end time after its start", time));
                    ok = false;
                    continue;
                }
                note.holdMs = *holdEnd - time;
            } else if (kind & TYPE_CIRCLE) {
                // a note
            } else if (kind & TYPE_SLIDER) {
                const auto slides = fields.size() > 7 ? Number(fields[6]) : std::nullopt;
                const auto pixels = fields.size() > 7 ? Number(fields[7]) : std::nullopt;
                if (!slides || !pixels || !Whole(*slides, 1, MAX_SLIDES) || *pixels < 0) {
                    problem(lineNumber, fmt::format("slider at {} ms needs its slides (a whole number from "
                                                    "1) and its length (from 0)",
                                                    time));
                    ok = false;
                    continue;
                }
                sliders.push_back({chart.notes.size(), *slides * *pixels});
            } else if (kind & TYPE_SPINNER) {
                const auto spinEnd = endTime();
                if (!spinEnd) {
                    problem(lineNumber,
                            fmt::format("spinner at {} ms has no end time after its start", time));
                    ok = false;
                    continue;
                }
                note.holdMs = *spinEnd - time;
            } else {
                problem(lineNumber,
                        fmt::format("hit object type {} is no note, hold, slider or spinner", kind));
                ok = false;
                continue;
            }
            chart.notes.push_back(note);
        }
    }
    if (!sawHeader) {
        problem(1, "the file is empty");
        return result;
    }
    // Mode 0 (the default) is not mania; neither is a key count other than four. Either is the
    // one thing to say of the file, whatever its objects would have been in mania.
    if (mode.value_or(0) != MANIA_MODE) {
        song.problems.clear();
        problem(modeLine ? modeLine : 1,
                fmt::format("Mode {} is not mania ({}); only 4-key mania charts are played", mode.value_or(0),
                            MANIA_MODE));
        return result;
    }
    if (keys.value_or(0) != KEYS) {
        song.problems.clear();
        problem(keysLine ? keysLine : 1,
                fmt::format("{} keys (CircleSize); only 4-key mania charts are played", keys.value_or(0)));
        return result;
    }
    if (timing.empty() && ok) {  // (a point refused above is named already)
        problem(1, "[TimingPoints] has no point with a beat length: the chart has no tempo");
        ok = false;
    }
    if (objects == 0) {
        problem(1, "[HitObjects] is empty: the chart has no notes");
        ok = false;
    }
    if (!sliders.empty() && ok) {
        const double multiplier = sliderMultiplier.value_or(DEFAULT_SLIDER_MULTIPLIER);
        if (!(multiplier > 0 && multiplier <= MAX_SLIDER_MULTIPLIER)) {
            problem(
                sliderMultiplierLine,
                fmt::format("SliderMultiplier {} must be above 0 and at most {}: the sliders have no length",
                            multiplier, MAX_SLIDER_MULTIPLIER));
            ok = false;
        } else {
            ok = EndSliders(chart.notes, sliders, std::move(velocities), multiplier, problem);
        }
    }
    // A chart with problems is left out, and says so under their names.
    auto leftOut = [&] {
        const size_t count = song.problems.size();
        problem(1,
                fmt::format("the {} chart is left out for the {} {} above",
                            version.empty() ? "Mania" : version, count, count == 1 ? "problem" : "problems"));
        return result;
    };
    if (!ok) return leftOut();

    std::stable_sort(chart.notes.begin(), chart.notes.end(),
                     [](const ImportedNote& a, const ImportedNote& b) {
                         return a.timeMs < b.timeMs || (a.timeMs == b.timeMs && a.lane < b.lane);
                     });
    // A note that starts while its lane is still held cannot be played.
    std::array<std::optional<ImportedNote>, KEYS> held;
    for (const ImportedNote& note : chart.notes) {
        auto& h = held[size_t(note.lane)];
        if (h && note.timeMs <= h->timeMs + h->holdMs) {
            problem(note.line, fmt::format("a note at {} ms in a lane still held by the hold at line {}",
                                           note.timeMs, h->line));
            ok = false;
        }
        if (!h || note.timeMs + note.holdMs > h->timeMs + h->holdMs) h = note;
    }
    if (!ok) return leftOut();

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
        if (i == 0) first -= std::floor(from / bar) * bar;
        for (double t = first; last ? t <= to : t < to; t += bar) chart.barStartsMs.push_back(t);
    }
    chart.name = version.empty() ? "Mania" : version;
    chart.rank = chart.Density();  // the format has no difficulty slot of its own
    song.charts.push_back(std::move(chart));
    return result;
}

}  // namespace Kestrel::Import
