#pragma once
// The properties the engine's parsers of outside input must keep (skeleton data, the keys
// file), shared by the libFuzzer targets and by the test that replays their seed corpus.
#include <string>
#include <string_view>

#include "engine/input/LaneKeyBindings.h"
#include "engine/skeleton/SkeletonData.h"

namespace KestrelFuzz {

// Skeleton data reads or is refused with a reason that names its source.
inline std::string CheckSkeleton(std::string_view input) {
    const auto result = Engine::SkeletonData::Parse(std::string(input), "fuzz.json");
    if (result) return {};
    if (result.error.rfind("fuzz.json: ", 0) != 0)
        return "the refusal does not name the source: " + result.error;
    return {};
}

// Bindings that read write back as bindings that read to the same text.
inline std::string CheckKeys(std::string_view input) {
    std::string error;
    const auto keys = Engine::LaneKeyBindings::Parse(input, &error);
    if (!keys) return error.empty() ? "refused without a reason" : "";
    const std::string written = keys->ToJson();
    const auto again = Engine::LaneKeyBindings::Parse(written, &error);
    if (!again) return "its own text does not read (" + error + "): " + written;
    if (again->ToJson() != written) return "the text changes when read and written again: " + written;
    return {};
}

}  // namespace KestrelFuzz
