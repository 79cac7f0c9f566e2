#pragma once
// The fingerprint a replay keeps of the chart file it was played on: 64-bit FNV-1a of the file's
// bytes, as "fnv1a64:" and 16 hex digits. It tells a changed chart from the one played; it is
// not a defence against someone forging a file.
#include <filesystem>
#include <string>
#include <string_view>

#include "game/content/SongData.h"

namespace Kestrel::Zik {

class ChartHash {
public:
    static std::string OfText(std::string_view bytes);
    // Empty when the file cannot be read.
    static std::string OfFile(const std::filesystem::path& file);
    // The chart a battle of `song` at `diff` plays: its file's, or, for a chart that came from no
    // file it can read, the chart as loaded (its speed, offset and every note).
    static std::string OfSong(const Database::SongData& song, Database::Difficult diff);
};

}  // namespace Kestrel::Zik
