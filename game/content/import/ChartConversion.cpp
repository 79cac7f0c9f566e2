#include "game/content/import/ChartConversion.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "game/content/chart/ChartAuthoring.h"

namespace Kestrel::Import {

void ChartConversion::FitToMusic(std::vector<ImportedChart>& charts, double musicMs,
                                 Database::ContentProblems& problems) {
    std::erase_if(charts, [&](ImportedChart& chart) {
        for (const ImportedNote& note : chart.notes) {
            if (note.timeMs >= 0 && note.timeMs <= musicMs) continue;
            const std::string where = note.timeMs < 0
                                          ? fmt::format("{:.0f} ms before the music starts", -note.timeMs)
                                          : fmt::format("at {:.3f} s, after the music ({:.3f} s)",
                                                        note.timeMs / 1000.0, musicMs / 1000.0);
            problems.push_back({chart.file,
                                fmt::format("{}: a note {}; the chart is left out", chart.name, where),
                                note.line});
            return true;  // one problem a chart is enough to find the rest
        }
        // A cut hold ends a millisecond short of the music, so that the chart still ends inside it
        // once its times are written in the game's float milliseconds.
        const double cutAtMs = musicMs - CUT_MARGIN_MS;
        int cut = 0;
        for (ImportedNote& note : chart.notes) {
            if (note.holdMs <= 0 || note.timeMs + note.holdMs <= musicMs) continue;
            if (cut++ == 0)
                problems.push_back(
                    {chart.file,
                     fmt::format("{}: the hold at {:.3f} s ends {:.3f} s after the music; it is cut at the "
                                 "music's end ({:.3f} s)",
                                 chart.name, note.timeMs / 1000.0,
                                 (note.timeMs + note.holdMs - musicMs) / 1000.0, cutAtMs / 1000.0),
                     note.line});
            note.holdMs = std::max(0.0, cutAtMs - note.timeMs);
        }
        if (cut > 1)
            problems.back().reason += fmt::format(" (and {} more {})", cut - 1, cut == 2 ? "hold" : "holds");
        return false;
    });
}

namespace {

// Whether the chart's name holds `word` as a word of its own, in any case ("Hard 9", "[4K] HARD").
bool NameSays(const std::string& name, std::string_view word) {
    size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && !std::isalnum(static_cast<unsigned char>(name[i]))) ++i;
        size_t end = i;
        while (end < name.size() && std::isalnum(static_cast<unsigned char>(name[end]))) ++end;
        if (end - i == word.size() &&
            std::equal(word.begin(), word.end(), name.begin() + std::ptrdiff_t(i),
                       [](char w, char c) { return w == std::tolower(static_cast<unsigned char>(c)); }))
            return true;
        i = end;
    }
    return false;
}

}  // namespace

std::array<const ImportedChart*, 3> ChartConversion::ChooseDifficulties(
    const std::vector<ImportedChart>& charts) {
    std::vector<const ImportedChart*> order;
    for (const ImportedChart& chart : charts) order.push_back(&chart);
    std::stable_sort(order.begin(), order.end(), [](const ImportedChart* a, const ImportedChart* b) {
        if (a->rank != b->rank) return a->rank < b->rank;
        return a->Density() < b->Density();
    });
    // A chart whose name says a difficulty is that difficulty; the rest go by their place, NORMAL
    // halfway between the two others.
    constexpr std::array<std::string_view, 3> WORDS = {"easy", "normal", "hard"};
    std::array<std::optional<size_t>, 3> named;
    for (size_t d = 0; d < WORDS.size(); ++d)
        for (size_t i = 0; i < order.size() && !named[d]; ++i)
            if (NameSays(order[i]->name, WORDS[d])) named[d] = i;
    const size_t easy = named[0].value_or(0), hard = named[2].value_or(order.size() - 1);
    const size_t normal = named[1].value_or((easy + hard) / 2);
    if (easy <= normal && normal <= hard) return {order[easy], order[normal], order[hard]};
    // Names that contradict the order the ratings give are not followed.
    return {order.front(), order[(order.size() - 1) / 2], order.back()};
}

Database::Song ChartConversion::ToSong(const ImportedChart& chart, const std::string& name,
                                       const SpeedTable& speeds) {
    Database::Song song;
    song.song = name;
    song.speed = speeds.SpeedFor(chart.Density());
    // Section boundaries: every fourth bar line after the first.
    std::vector<double> boundaries;
    for (size_t i = BARS_PER_SECTION; i < chart.barStartsMs.size(); i += BARS_PER_SECTION)
        boundaries.push_back(chart.barStartsMs[i]);
    size_t next = 0;
    std::shared_ptr<Database::Notes> section;
    for (const ImportedNote& note : chart.notes) {
        bool newSection = !section;
        // Notes must come in time order, as `next` only moves forward. A note that passes several
        // boundaries opens one section, so a silent stretch leaves no empty ones.
        while (next < boundaries.size() && note.timeMs >= boundaries[next]) {
            ++next;
            newSection = true;
        }
        if (newSection) {
            section = std::make_shared<Database::Notes>();
            section->lengthInSteps = BARS_PER_SECTION * STEPS_PER_BAR;
            section->playerSection = true;
            song.notes.push_back(section);
        }
        section->noteRows.push_back({float(note.timeMs), float(note.lane), float(note.holdMs)});
    }
    Database::ChartAuthoring::BuildSectionData(song);
    return song;
}

}  // namespace Kestrel::Import
