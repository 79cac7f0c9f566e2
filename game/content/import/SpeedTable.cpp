/*
 * Relates the note densities of the authored charts to their scroll speeds and picks a speed for
 * another chart from them. FromCatalogue fills the table, one entry per song and difficulty, with
 * PlayerDensity as the measure; the lookups only read it. The lookup by difficulty interpolates
 * within that difficulty's entries and hands over to the lookup by density alone when it finds
 * none.
 */
#include "game/content/import/SpeedTable.h"

#include <algorithm>
#include <cmath>

#include "game/content/chart/ChartAuthoring.h"

namespace Kestrel::Import {

SpeedTable SpeedTable::FromCatalogue(const Database::Catalogue& catalogue) {
    std::vector<Entry> entries;
    for (const Database::CatalogueSong& song : catalogue.songs)
        for (Database::Difficult diff : Database::ALL_DIFFICULTIES) {
            const Database::Song& chart = song.GetSongDataDiff(diff);
            entries.push_back({PlayerDensity(chart), chart.speed, diff});
        }
    return SpeedTable(std::move(entries));
}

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
    // Nine notes from 1000 to 3000 ms give 9 / 2 = 4.5 per second. A lone note, or notes all at
    // one time, span no time and count as 0 instead of dividing by zero.
    return count >= 2 && last > first ? count / ((last - first) / 1000.0) : 0;
}

float SpeedTable::SpeedFor(double density) const {
    if (entries_.empty()) return FALLBACK_SPEED;
    // The closest density wins; of equally close ones, the first in the table.
    const Entry* best = &entries_.front();
    for (const Entry& entry : entries_)
        if (std::abs(entry.density - density) < std::abs(best->density - density)) best = &entry;
    return best->speed;
}

float SpeedTable::SpeedFor(Database::Difficult diff, double density) const {
    double minDensity = INFINITY, maxDensity = -INFINITY;
    float minSpeed = INFINITY, maxSpeed = -INFINITY;
    for (const Entry& entry : entries_) {
        if (entry.difficulty != diff) continue;
        minDensity = std::min(minDensity, entry.density);
        maxDensity = std::max(maxDensity, entry.density);
        minSpeed = std::min(minSpeed, entry.speed);
        maxSpeed = std::max(maxSpeed, entry.speed);
    }
    if (!std::isfinite(minDensity)) return SpeedFor(density);
    // One chart, or several equally dense ones, leave no span to divide by.
    if (!(maxDensity > minDensity)) return minSpeed;
    // NaN would pass through the clamp below, so a density that is not finite counts as the
    // sparsest.
    if (!std::isfinite(density)) density = minDensity;
    // With densities 2 to 6 and speeds 1 to 2, density 3 gives t = 0.25 and speed 1.25.
    const double t = std::clamp((density - minDensity) / (maxDensity - minDensity), 0.0, 1.0);
    // Kept to two decimals, as the authored charts write their speeds.
    return float(std::round((minSpeed + t * (maxSpeed - minSpeed)) * 100.0) / 100.0);
}

}  // namespace Kestrel::Import
