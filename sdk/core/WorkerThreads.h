#pragma once
// Threads for blocking work (HTTP, dependency checks). Each task gets a cancel flag that is
// raised when the owner is destroyed; the destructor waits for the tasks, which must watch
// the flag or be bounded by a timeout.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace CorvidTeam::Sdk {

class WorkerThreads {
public:
    using Task = std::function<void(const std::atomic<bool>& cancelled)>;

    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void Run(Task task);
    int Running() const;

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void JoinFinished();

    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::list<std::unique_ptr<Worker>> workers_;
};

}  // namespace CorvidTeam::Sdk
