// The replay reader's fuzz seed corpus, replayed through the fuzz target's own check.
#include <gtest/gtest.h>

#include "tests/fuzz/FuzzCorpusReplay.h"
#include "tests/fuzz/ReplayFuzzChecks.h"

TEST(FuzzCorpus, ReplayFile) {
    KestrelFuzz::ReplayCorpus("fuzz_replay", KestrelFuzz::CheckReplay);
}
