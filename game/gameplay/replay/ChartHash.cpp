#include "game/gameplay/replay/ChartHash.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace Kestrel::Zik {

std::string ChartHash::OfText(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return fmt::format("fnv1a64:{:016x}", hash);
}

std::string ChartHash::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return OfText(bytes);
}

}  // namespace Kestrel::Zik
