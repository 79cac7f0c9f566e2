#pragma once
// The scroll speeds of the authored charts against their player-note densities. An imported
// chart falls at a speed inside the range the authored charts of its difficulty use: the
// sparsest authored EASY chart's density gives the slowest EASY speed, the densest the fastest,
// and a density between them the speed in proportion (beyond them, the end of the range). So a
// dense chart played as EASY never falls at HARD's speed, nor a sparse HARD one at EASY's.
#include <optional>
#include <vector>

#include "game/content/chart/Catalogue.h"
#include "game/content/chart/Difficult.h"
#include "game/content/chart/Song.h"

namespace Kestrel::Import {

class SpeedTable {
public:
    struct Entry {
        Entry(double density_, float speed_, std::optional<Database::Difficult> difficulty_ = std::nullopt)
            : density(density_), speed(speed_), difficulty(difficulty_) {}
        double density;  // player notes per second
        float speed;
        std::optional<Database::Difficult> difficulty;  // the difficulty it is authored for, if known
    };
    // Without authored charts: the speed a chart gets when nothing can be compared.
    static constexpr float FALLBACK_SPEED = 2.0f;

    SpeedTable() = default;
    explicit SpeedTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    // From the charts of the catalogue, each with its difficulty.
    static SpeedTable FromCatalogue(const Database::Catalogue& catalogue);

    // Player notes per second of an authored chart, from its first player note to its last.
    static double PlayerDensity(const Database::Song& chart);
    // The speed of the authored chart closest in density, whatever its difficulty.
    float SpeedFor(double density) const;
    // A speed in the range of the authored `diff` charts, by `density` (see above); where no
    // authored chart of `diff` is known, SpeedFor(density).
    float SpeedFor(Database::Difficult diff, double density) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace Kestrel::Import
