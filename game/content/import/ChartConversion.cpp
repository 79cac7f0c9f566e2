/*
 * Picks three charts by difficulty and rebuilds a chart as a Song, grouping its notes into
 * sections by bar line before ChartAuthoring builds the playable notes.
 */
#include "game/content/import/ChartConversion.h"

#include <algorithm>

#include "game/content/chart/ChartAuthoring.h"

namespace Kestrel::Import {

// The pointers lead into `charts`, which must outlive them.
std::array<const ImportedChart*, 3> ChartConversion::ChooseDifficulties(
    const std::vector<ImportedChart>& charts) {
    std::vector<const ImportedChart*> order;
    for (const ImportedChart& chart : charts) order.push_back(&chart);
    std::stable_sort(order.begin(), order.end(), [](const ImportedChart* a, const ImportedChart* b) {
        if (a->rank != b->rank) return a->rank < b->rank;
        return a->Density() < b->Density();
    });
    // The middle index rounds down: of four charts NORMAL is the second, and of two it is the same
    // as EASY.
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
