#pragma once
// Replays a fuzz target's seed corpus through the target's own check, so that every build runs
// it, not only where libFuzzer is available.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace KestrelFuzz {

inline void ReplayCorpus(const char* target, std::string (*check)(std::string_view)) {
    const std::filesystem::path dir =
        std::filesystem::path(KESTREL_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ("", check(bytes)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0) << "no seed corpus in " << dir;
}

}  // namespace KestrelFuzz
