#pragma once
// Independent jobs shared out over a few threads, this one among them, for the slow reads of the
// start-up: job(i) is called once for every i below `count`, each writing only its own results,
// so what comes out does not depend on which thread ran what. Returns when every job has ended.
#include <cstddef>
#include <functional>

namespace Kestrel {

// Threads used at most, the calling one included.
inline constexpr unsigned MAX_PARALLEL_JOB_THREADS = 4;

void RunInParallel(size_t count, const std::function<void(size_t)>& job);

}  // namespace Kestrel
