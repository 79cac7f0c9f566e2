/*
 * Runs each task on its own thread and keeps a record of it until it is joined, by a later Run or
 * by the destructor.
 */
#include "sdk/core/WorkerThreads.h"

namespace CorvidTeam::Sdk {

WorkerThreads::~WorkerThreads() {
    // The flag goes up before the joins, since a task that watches it might otherwise never end.
    cancelled_ = true;
    std::list<std::unique_ptr<Worker>> all;
    {
        std::lock_guard lock(mutex_);
        // Joining happens outside the lock, so a task that calls Running() meanwhile cannot
        // deadlock.
        all.swap(workers_);
    }
    for (auto& w : all)
        if (w->thread.joinable()) w->thread.join();
}

void WorkerThreads::Run(Task task) {
    JoinFinished();
    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    {
        std::lock_guard lock(mutex_);
        workers_.push_back(std::move(worker));
    }
    raw->thread = std::thread([this, raw, task = std::move(task)] {
        task(cancelled_);
        // Set last, so joining a finished worker hardly waits.
        raw->done = true;
    });
}

int WorkerThreads::Running() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& w : workers_) n += w->done ? 0 : 1;
    return n;
}

void WorkerThreads::JoinFinished() {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if ((*it)->done) {
            if ((*it)->thread.joinable()) (*it)->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace CorvidTeam::Sdk
