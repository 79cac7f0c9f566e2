/*
 * Reads a file in 64 KiB blocks, hashing and counting its bytes in one pass.
 */
#include "game/content/import/FileFingerprint.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace Kestrel::Import {

std::optional<std::string> FileFingerprint::Of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    uint64_t hash = 0xcbf29ce484222325ull, size = 0;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        // The final read comes up short and ends the loop, but its bytes must still be hashed.
        const auto got = size_t(in.gcount());
        for (size_t i = 0; i < got; ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 0x100000001b3ull;
        size += got;
    }
    // Reaching the end sets eofbit and failbit, not badbit, so a normal finish passes.
    if (in.bad()) return std::nullopt;
    // An empty file gives 0-cbf29ce484222325.
    return fmt::format("{:x}-{:016x}", size, hash);
}

}  // namespace Kestrel::Import
