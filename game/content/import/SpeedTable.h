#pragma once
// The scroll speeds of the authored charts against their player-note densities: an imported
// chart takes the speed of the authored chart whose density is closest to its own, so that a
// dense chart falls as fast as the dense songs of the catalogue and a sparse one as slowly.
#include <vector>

#include "game/content/chart/Catalogue.h"
#include "game/content/chart/Song.h"

namespace Kestrel::Import {

class SpeedTable {
public:
    struct Entry {
        double density = 0;  // player notes per second
        float speed = 1;
    };
    // Without authored charts: the speed a chart gets when nothing can be compared.
    static constexpr float FALLBACK_SPEED = 2.0f;

    SpeedTable() = default;
    explicit SpeedTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    // From the charts of the catalogue.
    static SpeedTable FromCharts(const std::vector<const Database::Song*>& charts);
    static SpeedTable FromCatalogue(const Database::Catalogue& catalogue);

    // Player notes per second of an authored chart, from its first player note to its last.
    static double PlayerDensity(const Database::Song& chart);
    float SpeedFor(double density) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace Kestrel::Import
