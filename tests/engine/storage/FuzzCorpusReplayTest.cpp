// Replays the fuzzers' seed corpus through the same checks, so it runs in every build, not only
// where libFuzzer is available.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/fuzz/StorageFuzzChecks.h"

namespace {
namespace fs = std::filesystem;

void Replay(const char* target, std::string (*check)(std::string_view)) {
    const fs::path dir = fs::path(KESTREL_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ("", check(bytes)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0) << "no seed corpus in " << dir;
}

TEST(FuzzCorpus, DateText) {
    Replay("fuzz_date_text", KestrelFuzz::CheckDateText);
}
TEST(FuzzCorpus, JsonRecord) {
    Replay("fuzz_json_record", KestrelFuzz::CheckJsonRecord);
}

}  // namespace
