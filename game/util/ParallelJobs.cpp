/*
 * Helper threads and the caller take indices from one atomic counter until it reaches the count.
 */
#include "game/util/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace Kestrel {

void RunInParallel(size_t count, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) job(i);
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // Ten jobs on eight cores give min(10, 8, 4) - 1 = 3 helpers; with no jobs, subtracting 1
    // would wrap around.
    const size_t helpers = std::min({count, cores, size_t(MAX_PARALLEL_JOB_THREADS)}) - (count > 0 ? 1 : 0);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace Kestrel
