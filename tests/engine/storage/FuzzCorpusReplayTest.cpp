// The engine's fuzz targets' seed corpora, replayed through the same checks.
#include <gtest/gtest.h>

#include "tests/fuzz/EngineFuzzChecks.h"
#include "tests/fuzz/FuzzCorpusReplay.h"
#include "tests/fuzz/StorageFuzzChecks.h"

namespace {

using KestrelFuzz::ReplayCorpus;

TEST(FuzzCorpus, DateText) {
    ReplayCorpus("fuzz_date_text", KestrelFuzz::CheckDateText);
}
TEST(FuzzCorpus, JsonRecord) {
    ReplayCorpus("fuzz_json_record", KestrelFuzz::CheckJsonRecord);
}
TEST(FuzzCorpus, Skeleton) {
    ReplayCorpus("fuzz_skeleton", KestrelFuzz::CheckSkeleton);
}
TEST(FuzzCorpus, Keys) {
    ReplayCorpus("fuzz_keys", KestrelFuzz::CheckKeys);
}

}  // namespace
