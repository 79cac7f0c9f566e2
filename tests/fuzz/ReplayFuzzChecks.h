#pragma once
// The property the replay file reader must keep on any input, shared by the libFuzzer target and
// by the test that replays its seed corpus.
#include <cmath>
#include <string>
#include <string_view>

#include "game/gameplay/replay/ReplayFile.h"

namespace KestrelFuzz {

// A replay is read or refused with a reason; one that reads holds presses in range and writes
// back as the same replay.
inline std::string CheckReplay(std::string_view input) {
    using Kestrel::Zik::ReplayFile;
    const ReplayFile::Read read = ReplayFile::FromText(input);
    if (!read.replay) return read.error.empty() ? "refused without a reason" : "";
    for (const auto& press : read.replay->presses)
        if (press.lane < 0 || press.lane > 3 || !std::isfinite(press.songTime) ||
            !std::isfinite(press.frameTime))
            return "a press out of range kept";
    const std::string written = ReplayFile::ToText(*read.replay);
    const ReplayFile::Read again = ReplayFile::FromText(written);
    if (!again.replay) return "its own text does not read (" + again.error + "): " + written;
    if (!(*again.replay == *read.replay)) return "the replay changes when written and read again: " + written;
    return {};
}

}  // namespace KestrelFuzz
