#pragma once
// The replay file: one JSON document, versions 1 and 2 (docs/replays.md). Reading never trusts the
// file: anything damaged, cut short, from a newer game or out of range is an error that says
// what is wrong, and no replay.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/gameplay/replay/Replay.h"

namespace Kestrel::Zik {

class ReplayFile {
public:
    // Written with the version of the rules the battle was played under (Replay::version); read
    // from 1 to this one.
    static constexpr int VERSION = Replay::CURRENT_VERSION;
    static constexpr const char* FORMAT = "kestrel-replay";
    // Larger files are refused unread (a battle of an hour is a few MB).
    static constexpr std::uintmax_t MAX_BYTES = 32u << 20;

    struct Read {
        std::optional<Replay> replay;
        std::string error;  // why there is none
    };

    static std::string ToText(const Replay& replay);
    static Read FromText(std::string_view text);
    // Writes through a temporary file, so a crash leaves the old file or the new one, never half.
    static bool Save(const std::filesystem::path& file, const Replay& replay);
    // Errors name the file.
    static Read Load(const std::filesystem::path& file);
};

}  // namespace Kestrel::Zik
