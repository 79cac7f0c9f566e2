/*
 * Queues callables under a mutex and runs them in posting order on whichever thread calls Drain.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include <mutex>
#include <vector>

namespace Engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::vector<std::function<void()>> g_running;
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

int MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(g_mutex);
        if (g_queue.empty()) return 0;
        // Swapping lets work run without the mutex held, so a callable may Post; what it posts
        // waits for the next Drain.
        g_running.swap(g_queue);
    }
    int n = 0;
    for (auto& work : g_running) {
        if (work) work();
        // Empty callables count too.
        ++n;
    }
    g_running.clear();
    return n;
}

bool MainThreadDispatcher::Pending() {
    std::lock_guard lock(g_mutex);
    return !g_queue.empty();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace Engine
