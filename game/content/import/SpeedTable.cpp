/*
 * Collects a density and speed pair from each given chart, then answers a lookup with the speed of
 * the nearest density. FromCatalogue feeds FromCharts, which measures with PlayerDensity; the
 * order of the charts is kept and settles ties.
 */
#include "game/content/import/SpeedTable.h"

#include <algorithm>
#include <cmath>

#include "game/content/chart/ChartAuthoring.h"

namespace Kestrel::Import {

SpeedTable SpeedTable::FromCharts(const std::vector<const Database::Song*>& charts) {
    std::vector<Entry> entries;
    for (const Database::Song* chart : charts)
        if (chart) entries.push_back({PlayerDensity(*chart), chart->speed});
    return SpeedTable(std::move(entries));
}

SpeedTable SpeedTable::FromCatalogue(const Database::Catalogue& catalogue) {
    std::vector<const Database::Song*> charts;
    for (const Database::CatalogueSong& song : catalogue.songs)
        for (Database::Difficult diff : Database::ALL_DIFFICULTIES)
            charts.push_back(&song.GetSongDataDiff(diff));
    return FromCharts(charts);
}

// Note times are in milliseconds: 101 player notes between 1000 and 11000 give 101 / 10 = 10.1 per
// second. With fewer than two notes, or all at one time, there is no span to divide by and the
// density is 0.
double SpeedTable::PlayerDensity(const Database::Song& chart) {
    int count = 0;
    double first = INFINITY, last = -INFINITY;
    for (const auto& section : chart.notes) {
        for (const Database::ChartNote& note : section->sectionData) {
            if (!Database::ChartAuthoring::IsPlayerNote(section->playerSection, note.pos)) continue;
            ++count;
            first = std::min(first, double(note.timeStart));
            last = std::max(last, double(note.timeStart));
        }
    }
    return count >= 2 && last > first ? count / ((last - first) / 1000.0) : 0;
}

float SpeedTable::SpeedFor(double density) const {
    if (entries_.empty()) return FALLBACK_SPEED;
    // The closest density wins; of equally close ones, the first in the table.
    const Entry* best = &entries_.front();
    // With entries 4 and 8, a density of 7 takes the speed of 8, while 6 is equally far from both
    // and keeps that of 4 if it comes first.
    for (const Entry& entry : entries_)
        if (std::abs(entry.density - density) < std::abs(best->density - density)) best = &entry;
    return best->speed;
}

}  // namespace Kestrel::Import
