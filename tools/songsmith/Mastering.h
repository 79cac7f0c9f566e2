#pragma once
// Final level of a track: brought to a target loudness, then a look-ahead limiter keeps every
// peak under the ceiling, so songs sound equally loud and never clip.
#include <vector>

#include "tools/songsmith/StereoBuffer.h"

namespace Kestrel::Songsmith::Mastering {

// RMS over the frames whose short-term level is above -50 dBFS (so silences do not count).
double ActiveRms(const std::vector<float>& mono);

// Scales `left`/`right` (right may be empty for mono) so the active RMS is `targetRmsDb`,
// then limits peaks to `ceilingDb`.
void Master(std::vector<float>& left, std::vector<float>& right, double targetRmsDb, double ceilingDb);

}  // namespace Kestrel::Songsmith::Mastering
