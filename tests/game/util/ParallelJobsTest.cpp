/*
 * Checks that RunInParallel calls its job once for each index below the count, with one atomic
 * counter per index and zero jobs included.
 */
#include "game/util/ParallelJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace Kestrel;

TEST(ParallelJobs, EveryJobRunsExactlyOnceWhateverTheCount) {
    for (size_t count : {size_t(0), size_t(1), size_t(3), size_t(100)}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        RunInParallel(count, [&](size_t i) { runs[i].fetch_add(1); });
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
    }
}
