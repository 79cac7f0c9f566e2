/*
 * Works out note density from the first and last note, so the notes must already be in time order.
 */
#include "game/content/import/ImportedChart.h"

namespace Kestrel::Import {

double ImportedChart::Density() const {
    if (notes.size() < 2) return 0;
    const double seconds = (notes.back().timeMs - notes.front().timeMs) / 1000.0;
    return seconds > 0 ? double(notes.size()) / seconds : 0;
}

}  // namespace Kestrel::Import
