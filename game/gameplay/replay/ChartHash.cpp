/*
 * Produces the chart fingerprint. `OfSong` prefers the bytes of the chart's file and falls back to
 * a text made from the loaded chart; both ways end in `OfText`, so the result has one form.
 */
#include "game/gameplay/replay/ChartHash.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace Kestrel::Zik {

std::string ChartHash::OfText(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        // The XOR must come before the multiplication, as FNV-1a defines it; the other order gives
        // different hashes. The unsigned 64-bit product wraps on overflow, which the algorithm
        // relies on.
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return fmt::format("fnv1a64:{:016x}", hash);
}

std::string ChartHash::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read that broke off gives an empty string, not the hash of a partial file.
    if (in.bad()) return {};
    return OfText(bytes);
}

std::string ChartHash::OfSong(const Database::SongData& song, Database::Difficult diff) {
    const std::string& file = song.chartFiles[size_t(diff) % song.chartFiles.size()];
    if (!file.empty())
        if (std::string hash = OfFile(file); !hash.empty()) return hash;
    const Database::Song& chart = song.GetSongDataDiff(diff);
    // This layout is part of the fingerprint: changing the wording, order or number format changes
    // the hash of the same chart.
    std::string text = fmt::format("speed {} offset {}\n", chart.speed, song.timeDataOffset);
    for (const auto& section : chart.notes) {
        if (!section) continue;
        text += section->playerSection ? "player\n" : "opponent\n";
        for (const Database::ChartNote& n : section->sectionData)
            text += fmt::format("{} {} {}\n", n.timeStart, n.pos, n.length);
    }
    return OfText(text);
}

}  // namespace Kestrel::Zik
