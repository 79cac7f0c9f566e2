/*
 * Turns the text of a step chart file into an ImportedSong, with the problems found on the way
 * listed beside its charts. Read first sorts the parsed tags into song tags and one ChartTags per
 * chart, then goes through the charts: it merges their timing tags, has MakeTiming build a
 * StepTiming and has ReadNotes place the rows in time with it. Charts, timings and change lists
 * refer to tags by address, so the parsed list must stay unchanged until Read is done. Both caches
 * keep failures too, so a broken list shared by several charts is explained once.
 */
#include "game/content/import/StepChartReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "game/content/import/ImportText.h"
#include "game/content/import/StepTiming.h"
#include "game/content/import/TagFile.h"

namespace Kestrel::Import {

using Database::ContentProblems;

namespace {

constexpr const char* STYLE = "dance-single";
constexpr int PANELS = 4;
// In the order of the characters in a note row, so a lane number indexes both.
constexpr const char* LANE_NAMES[PANELS] = {"left", "down", "up", "right"};
constexpr double MAX_TIME_MS = 24 * 3600 * 1000.0;
constexpr double MAX_METER = 1000;  // the files' own ratings go to about 20

std::string Trim(std::string_view text) {
    return std::string(ImportText::Trim(text));
}
using ImportText::Lower;
using ImportText::Number;

// The problems of one file, each at a line, and the timing lists read so far: charts with
// timing of their own share the song's other lists, which are read (and named) once.
struct Report {
    const std::string& file;
    ContentProblems& problems;
    // An entry without a value is a list that failed to read. It stays here so that the next chart
    // using the tag fails without naming the problem again.
    std::map<const Tag*, std::optional<std::vector<StepTiming::Change>>> changeLists = {};
    void At(int line, std::string reason) { problems.push_back({file, std::move(reason), line}); }
};

// The timing tags in force for a chart: the song's, or the chart's own where it has them (.ssc).
struct TimingTags {
    // Null means that no such tag was given. The pointers lead into the list of tags parsed in
    // Read and own nothing.
    const Tag* offset = nullptr;
    const Tag* bpms = nullptr;
    const Tag* stops = nullptr;
    const Tag* delays = nullptr;
    const Tag* warps = nullptr;

    // The last tag of a kind wins, and tags of other names are ignored. Read relies on both: it
    // passes every tag it has no other use for, and lays a chart's tags over the song's by taking
    // them second.
    void Take(const Tag& tag) {
        if (tag.name == "OFFSET")
            offset = &tag;
        else if (tag.name == "BPMS")
            bpms = &tag;
        else if (tag.name == "STOPS" || tag.name == "FREEZES")
            stops = &tag;
        else if (tag.name == "DELAYS")
            delays = &tag;
        else if (tag.name == "WARPS")
            warps = &tag;
    }
};

// "beat=value,beat=value": a list of timing changes; nothing after naming the first bad entry.
std::optional<std::vector<StepTiming::Change>> ReadChangeList(const Tag& tag, Report& report) {
    std::vector<StepTiming::Change> changes;
    size_t start = 0;
    const std::string& v = tag.value;
    // The bound includes the size so that an empty value still makes one turn, with an empty
    // entry. After the last entry start is size + 1, which ends the loop. Empty entries are
    // skipped, so a trailing comma does no harm and an empty value gives an empty list.
    while (start <= v.size()) {
        const size_t end = std::min(v.find(',', start), v.size());
        const std::string entry = Trim(std::string_view(v).substr(start, end - start));
        if (!entry.empty()) {
            const size_t eq = entry.find('=');
            const auto beat = eq == std::string::npos ? std::nullopt : Number(Trim(entry.substr(0, eq)));
            const auto value = eq == std::string::npos ? std::nullopt : Number(Trim(entry.substr(eq + 1)));
            if (!beat || !value || *beat < 0) {
                // An entry often follows its comma on a new line. Skipping the blanks makes the
                // problem point at the line of the entry's text, not at the line of the comma
                // before it.
                const size_t at = v.find_first_not_of(" \t\r\n", start);
                report.At(tag.LineAt(at),
                          fmt::format("#{}: '{}' is not beat=value with a beat from 0", tag.name, entry));
                return std::nullopt;
            }
            changes.push_back({*beat, *value});
        }
        start = end + 1;
    }
    return changes;
}

// Reads a tag's list on first use and returns the stored result from then on. The reference stays
// good while other lists are added, since a std::map does not move its elements.
const std::optional<std::vector<StepTiming::Change>>& ChangeList(const Tag& tag, Report& report) {
    auto it = report.changeLists.find(&tag);
    if (it == report.changeLists.end())
        it = report.changeLists.emplace(&tag, ReadChangeList(tag, report)).first;
    return it->second;
}

// The timing of a chart, or nothing after naming why it cannot be played.
std::optional<StepTiming> MakeTiming(const TimingTags& tags, Report& report) {
    // A file without #OFFSET has its beat 0 at the first audio sample.
    double offset = 0;
    if (tags.offset) {
        const auto value = Number(Trim(tags.offset->value));
        if (!value) {
            report.At(tags.offset->line,
                      fmt::format("#OFFSET '{}' is not a number of seconds", Trim(tags.offset->value)));
            return std::nullopt;
        }
        offset = *value;
    }
    if (!tags.bpms) {
        // There is no tag to point at, so the problem goes to the first line of the file.
        report.At(1, "#BPMS is missing: the chart has no tempo");
        return std::nullopt;
    }
    // This is a copy on purpose: the list is moved into the StepTiming at the end, and the stored
    // one must stay whole for other charts that share the tag.
    auto bpms = ChangeList(*tags.bpms, report);
    if (!bpms) return std::nullopt;
    if (bpms->empty()) {
        report.At(tags.bpms->line, "#BPMS is empty: the chart has no tempo");
        return std::nullopt;
    }
    for (const auto& change : *bpms) {
        // StepTiming divides by the tempo, so zero must be stopped here as well as the negative
        // ones.
        if (change.value <= 0) {
            // Negative tempos skip parts of a chart; the game plays every note it shows.
            report.At(tags.bpms->line,
                      fmt::format("#BPMS: tempo {} at beat {} must be above 0 (skips are not played)",
                                  change.value, change.beat));
            return std::nullopt;
        }
    }
    std::vector<StepTiming::Change> stops, delays;
    // Stops and delays pass the same checks. An absent tag leaves its list empty, and a pause of 0
    // seconds is accepted.
    for (auto [tag, out] : {std::pair{tags.stops, &stops}, std::pair{tags.delays, &delays}}) {
        if (!tag) continue;
        auto list = ChangeList(*tag, report);
        if (!list) return std::nullopt;
        for (const auto& change : *list) {
            if (change.value < 0) {
                report.At(tag->line,
                          fmt::format("#{}: {} s at beat {} must not be negative (skips are not played)",
                                      tag->name, change.value, change.beat));
                return std::nullopt;
            }
        }
        *out = std::move(*list);
    }
    if (tags.warps) {
        auto warps = ChangeList(*tags.warps, report);
        if (!warps) return std::nullopt;
        for (const auto& warp : *warps) {
            // A warp of length 0 skips nothing, so it does not cost the chart its timing.
            if (warp.value != 0) {
                report.At(
                    tags.warps->line,
                    fmt::format("#WARPS: the warp at beat {} skips notes; warps are not played", warp.beat));
                return std::nullopt;
            }
        }
    }
    // The tempo list has at least one change by now, which StepTiming requires.
    return StepTiming(offset, std::move(*bpms), std::move(stops), std::move(delays));
}

// Maps the difficulty names of different files to slots 0 to 5, whatever their case. An unknown or
// empty name shares slot 5 with "edit". Read turns the slot into the thousands of a chart's rank.
int DifficultySlot(const std::string& name) {
    static const std::map<std::string, int> slots = {
        {"beginner", 0}, {"easy", 1},   {"basic", 1}, {"medium", 2},    {"another", 2}, {"trick", 2},
        {"hard", 3},     {"maniac", 3}, {"ssr", 3},   {"challenge", 4}, {"smaniac", 4}, {"edit", 5}};
    auto it = slots.find(Lower(name));
    return it == slots.end() ? 5 : it->second;
}

// The problems of one chart, each naming it.
struct ChartReport {
    Report& report;
    const std::string& chart;
    // How many problems went through At for this chart; Read quotes it when it leaves the chart
    // out.
    int count = 0;
    void At(int line, std::string_view reason) {
        report.At(line, fmt::format("{}: {}", chart, reason));
        ++count;
    }
};

// Reads the note rows of one chart: `data` is the note text, starting at `dataOffset` in `tag`'s
// value. Returns false after naming each problem; a hold end without its hold is only named.
bool ReadNotes(const Tag& tag, size_t dataOffset, std::string_view data, const StepTiming& timing,
               ImportedChart& chart, ChartReport& report) {
    // A hold whose end has not come yet. It keeps the note's index and not a pointer, because
    // adding notes can move the whole list in memory.
    struct Held {
        double startMs = 0;
        int line = 0;
        size_t note = 0;
    };
    std::array<std::optional<Held>, PANELS> held;
    bool ok = true;
    int strayEnds = 0, firstStrayLine = 0;
    // Rows are visited front to back, so this finds all their lines in one pass over the value.
    TagLines lines(tag);
    size_t measureStart = 0;
    int measure = 0;
    std::vector<std::pair<std::string_view, size_t>> rows;  // of one measure, with where each starts
    // The text after the last comma is a measure too, even when it is empty, hence the bound that
    // includes the size.
    while (measureStart <= data.size()) {
        const size_t measureEnd = std::min(data.find(',', measureStart), data.size());
        // A row's beat depends on how many rows its measure has, so all of them are collected
        // before the first is timed.
        rows.clear();
        size_t i = measureStart;
        while (i < measureEnd) {
            while (i < measureEnd && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
            const size_t start = i;
            while (i < measureEnd && !std::isspace(static_cast<unsigned char>(data[i]))) ++i;
            if (i > start) rows.push_back({data.substr(start, i - start), start});
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            const auto [row, at] = rows[r];
            const int line = lines.LineAt(dataOffset + at);
            // A bad row does not stop the reading: the remaining rows are still checked, so that
            // one import names all the problems of the chart.
            if (row.size() != PANELS) {
                report.At(line, fmt::format("row '{}' has {} panels; a dance-single row has {}", row,
                                            row.size(), PANELS));
                ok = false;
                continue;
            }
            // A measure is four beats, shared evenly by its rows. In measure 2 with 8 rows, row 3
            // falls on beat 8 + 4 * 3 / 8 = 9.5.
            const double beat = 4.0 * measure + 4.0 * double(r) / double(rows.size());
            const double ms = timing.MsAt(beat);
            // Written as a negated comparison so that NaN, which fails every comparison, is
            // refused too.
            if (!(std::abs(ms) <= MAX_TIME_MS)) {
                // Tempos of a beat in an age, or offsets of years: nothing a song reaches.
                report.At(line,
                          fmt::format("the row at beat {:.3f} is not heard within a day of the start", beat));
                ok = false;
                continue;
            }
            for (int lane = 0; lane < PANELS; ++lane) {
                const char kind = row[size_t(lane)];
                switch (kind) {
                    case '0':
                    case 'M':
                    case 'm':
                    case 'L':
                    case 'l':
                    case 'F':
                    case 'f':
                    case 'K':
                    case 'k':
                        break;  // nothing, or nothing the game plays
                    // A tap ('1') and the two kinds of hold start ('2' and '4') are added alike; a
                    // start also marks its lane as held until a '3' comes.
                    case '1':
                    case '2':
                    case '4':
                        // The earlier hold stays open here, so its own end still finds it and is
                        // not taken for a stray one.
                        if (held[lane]) {
                            report.At(
                                line,
                                fmt::format("a note in the {} lane while the hold from line {} is still held",
                                            LANE_NAMES[lane], held[lane]->line));
                            ok = false;
                            break;
                        }
                        chart.notes.push_back({ms, lane, 0, line});
                        if (kind != '1') held[lane] = Held{ms, line, chart.notes.size() - 1};
                        break;
                    case '3':
                        if (!held[lane]) {
                            // Authoring tools leave these behind; the chart plays as well without them.
                            if (strayEnds++ == 0) firstStrayLine = line;
                            break;
                        }
                        // The length is a difference of times, not of beats, so pauses inside the
                        // hold count. From beat 4 to beat 6 at 120 beats per minute it is 1000 ms,
                        // and a stop of 0.5 s on beat 5 makes it 1500 ms.
                        chart.notes[held[lane]->note].holdMs = ms - held[lane]->startMs;
                        held[lane].reset();
                        break;
                    default:
                        report.At(line, fmt::format("'{}' is not a note kind (0 1 2 3 4 M L F K)", kind));
                        ok = false;
                }
            }
        }
        // Every measure adds its start, even one without rows, so the index in this list is the
        // measure's number. At a steady 120 beats per minute and no offset, measure 3 starts at
        // 6000 ms.
        chart.barStartsMs.push_back(timing.MsAt(4.0 * measure));
        ++measure;
        measureStart = measureEnd + 1;
    }
    // A hold still open after the last row has no length, so the chart is refused, at the line
    // where the hold began.
    for (int lane = 0; lane < PANELS; ++lane) {
        if (held[lane]) {
            report.At(held[lane]->line, fmt::format("the hold in the {} lane never ends", LANE_NAMES[lane]));
            ok = false;
        }
    }
    // Stray ends are told once for the chart, at the first of them, and only if the rows had no
    // real problem. The message goes straight to the file's report, so it does not add to the
    // chart's count.
    if (strayEnds > 0 && ok)
        report.report.At(firstStrayLine,
                         fmt::format("{}: {} hold {} where no hold began passed over (the chart is kept)",
                                     report.chart, strayEnds, strayEnds == 1 ? "end" : "ends"));
    // Puts the notes in order of time, then lane. This has to wait until all hold ends are
    // matched, because the open holds refer to notes by their index in the unsorted list.
    std::stable_sort(chart.notes.begin(), chart.notes.end(),
                     [](const ImportedNote& a, const ImportedNote& b) {
                         return a.timeMs < b.timeMs || (a.timeMs == b.timeMs && a.lane < b.lane);
                     });
    return ok;
}

// One chart as the file describes it, before its notes are read.
struct ChartTags {
    int line = 0;
    std::string style, difficulty, meter, description;
    // Null until a #NOTES is found; a chart that still has none is left out.
    const Tag* notes = nullptr;
    size_t notesOffset = 0;  // where the note text starts in `notes->value`
    TimingTags timing;
};

}  // namespace

ImportedSong StepChartReader::Read(std::string_view text, const std::string& file) {
    ImportedSong song;
    // The report writes straight into the song's own problems, so they are returned with it
    // whatever becomes of the charts.
    Report report{file, song.problems};
    const std::vector<Tag> tags = TagFile::Parse(text);

    TimingTags songTiming;
    std::vector<ChartTags> charts;
    bool inChart = false;  // .ssc: after a #NOTEDATA, tags belong to that chart
    for (const Tag& tag : tags) {
        // There is no way back from here to the song's tags: all that follows belongs to the
        // latest #NOTEDATA, and `charts` is never empty while inChart is set.
        if (tag.name == "NOTEDATA") {
            inChart = true;
            charts.push_back({});
            charts.back().line = tag.line;
            continue;
        }
        if (!inChart) {
            if (tag.name == "TITLE")
                song.title = Trim(tag.value);
            else if (tag.name == "ARTIST")
                song.artist = Trim(tag.value);
            else if (tag.name == "TITLETRANSLIT")
                song.titleTranslit = Trim(tag.value);
            else if (tag.name == "ARTISTTRANSLIT")
                song.artistTranslit = Trim(tag.value);
            else if (tag.name == "MUSIC") {
                song.audioFile = Trim(tag.value);
                song.audioLine = tag.line;
            } else if (tag.name == "NOTES") {
                // .sm: style:description:difficulty:meter:radar values:notes
                ChartTags chart;
                chart.line = tag.line;
                std::array<std::string, 5> fields;
                size_t at = 0;
                bool complete = true;
                // Cuts the five leading fields at their colons and leaves `at` just past the
                // fifth, where the rows begin. For "a:b:c:8:r:1000" the colons are at 1, 3, 5, 7
                // and 9, so `at` ends as 10.
                for (auto& field : fields) {
                    const size_t colon = tag.value.find(':', at);
                    if (colon == std::string::npos) {
                        complete = false;
                        break;
                    }
                    field = Trim(std::string_view(tag.value).substr(at, colon - at));
                    at = colon + 1;
                }
                if (!complete) {
                    report.At(
                        tag.line,
                        "#NOTES needs style:description:difficulty:meter:radar:notes, so the chart is left "
                        "out");
                    continue;
                }
                chart.style = fields[0];
                chart.description = fields[1];
                chart.difficulty = fields[2];
                chart.meter = fields[3];
                chart.notes = &tag;
                // The offset counts from the start of the whole value, as the line lookup in
                // ReadNotes needs it.
                chart.notesOffset = at;
                charts.push_back(std::move(chart));
            } else {
                songTiming.Take(tag);
            }
            continue;
        }
        ChartTags& chart = charts.back();
        if (tag.name == "STEPSTYPE")
            chart.style = Trim(tag.value);
        else if (tag.name == "DIFFICULTY")
            chart.difficulty = Trim(tag.value);
        else if (tag.name == "METER")
            chart.meter = Trim(tag.value);
        else if (tag.name == "DESCRIPTION")
            chart.description = Trim(tag.value);
        else if (tag.name == "NOTES" || tag.name == "NOTES2") {
            chart.notes = &tag;
            // In this form the value holds nothing but rows. If a chart has several such tags, the
            // last one is read.
            chart.notesOffset = 0;
        } else {
            chart.timing.Take(tag);
        }
    }

    // Each timing read once, for every chart that plays to it (most share the song's).
    using TimingKey = std::array<const Tag*, 5>;
    // The key is the five tag addresses in force, null for an absent one. A timing that failed is
    // stored without a value: its cause is named once, while each chart that needs it still gets
    // its own line.
    std::map<TimingKey, std::optional<StepTiming>> timings;
    std::set<std::string> otherStyles;
    for (const ChartTags& tagsOfChart : charts) {
        // Charts of other styles are no problem in themselves. Their styles are only gathered,
        // sorted and without repeats, for the message at the end.
        if (Lower(tagsOfChart.style) != STYLE) {
            otherStyles.insert(tagsOfChart.style.empty() ? "a chart with no style" : tagsOfChart.style);
            continue;
        }
        ImportedChart chart;
        chart.file = file;
        chart.line = tagsOfChart.line;
        // A rating outside 0 to 1000 is no rating.
        const double meter = Number(tagsOfChart.meter).value_or(-1);
        const bool rated = meter >= 0 && meter <= MAX_METER;
        chart.name = tagsOfChart.difficulty.empty() ? "Edit" : tagsOfChart.difficulty;
        if (rated) chart.name += fmt::format(" {}", meter);
        // The slot decides first and the meter within it: "Hard" with meter 8 ranks 3008,
        // "Challenge" with 12 ranks 4012. With meters held to 1000 at most, no chart ranks above
        // one of a higher slot. An unrated chart counts as meter 0.
        chart.rank = DifficultySlot(tagsOfChart.difficulty) * 1000.0 + (rated ? meter : 0);
        // Keeps a reference to the name, which therefore has to be complete before this line.
        ChartReport chartReport{report, chart.name};
        if (!tagsOfChart.notes) {
            chartReport.At(tagsOfChart.line, "the chart has no #NOTES, so it is left out");
            continue;
        }
        // A chart's own timing replaces only the tags it has.
        const TimingTags& own = tagsOfChart.timing;
        // A chart with only its own #BPMS still keeps the song's offset, stops and delays.
        TimingTags merged = songTiming;
        for (const Tag* tag : {own.offset, own.bpms, own.stops, own.delays, own.warps})
            if (tag) merged.Take(*tag);
        const TimingKey key = {merged.offset, merged.bpms, merged.stops, merged.delays, merged.warps};
        auto timing = timings.find(key);
        if (timing == timings.end()) timing = timings.emplace(key, MakeTiming(merged, report)).first;
        const std::optional<StepTiming>& chartTiming = timing->second;
        if (!chartTiming) {
            chartReport.At(tagsOfChart.line, "the chart is left out: its timing cannot be read");
            continue;
        }
        const std::string_view data =
            std::string_view(tagsOfChart.notes->value).substr(tagsOfChart.notesOffset);
        if (!ReadNotes(*tagsOfChart.notes, tagsOfChart.notesOffset, data, *chartTiming, chart, chartReport)) {
            // The count is read before At adds this closing line to it, so it covers only the
            // problems named above.
            chartReport.At(tagsOfChart.line,
                           fmt::format("the chart is left out for the {} {} above", chartReport.count,
                                       chartReport.count == 1 ? "problem" : "problems"));
            continue;
        }
        // A chart of nothing but mines or other ignored kinds reads without a problem and ends up
        // here.
        if (chart.notes.empty()) {
            chartReport.At(tagsOfChart.line, "the chart has no notes, so it is left out");
            continue;
        }
        song.charts.push_back(std::move(chart));
    }
    if (charts.empty()) {
        report.At(1, "no charts (#NOTES) in the file");
    } else if (song.charts.empty() && song.problems.empty()) {
        // Reached only if every chart was of another style, since a dance-single chart that is
        // left out has named a problem. So there is at least one style to list.
        std::string found;
        for (const std::string& style : otherStyles) found += (found.empty() ? "" : ", ") + style;
        report.At(charts.front().line, fmt::format("no {} chart (4 panels); the file has {}", STYLE, found));
    }
    return song;
}

}  // namespace Kestrel::Import
