// The service layer's fuzz targets' seed corpora, replayed through the same checks.
#include <gtest/gtest.h>

#include "tests/fuzz/FuzzCorpusReplay.h"
#include "tests/fuzz/ServiceFuzzChecks.h"

namespace {

using KestrelFuzz::ReplayCorpus;

TEST(FuzzCorpus, Settings) {
    ReplayCorpus("fuzz_settings", KestrelFuzz::CheckSettings);
}
TEST(FuzzCorpus, RemoteAnswer) {
    ReplayCorpus("fuzz_remote_answer", KestrelFuzz::CheckRemoteAnswer);
}

}  // namespace
