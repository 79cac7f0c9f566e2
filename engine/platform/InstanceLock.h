#pragma once
// One running game per data directory. Each game keeps its own copy of the player's data while it
// runs, so two on one save would overwrite each other's progress. The lock is an advisory lock on
// DATA_DIR/kestrel.lock, held for the life of the object; the kernel lets go of it when the
// process ends however it ends, so a killed game never leaves its folder locked.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "kestrel.lock";

    enum class Outcome { Acquired, Busy, Failed };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<InstanceLock> lock;  // when Acquired
        long holder = 0;                     // when Busy: the process holding it, if it said
        std::string error;                   // when Failed
    };

    // Takes the lock without waiting.
    static Attempt TryAcquire(const std::filesystem::path& dataDir);
    // Waits for the holder to let go (after a Busy attempt).
    static Attempt Acquire(const std::filesystem::path& dataDir);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    static Attempt Take(const std::filesystem::path& dataDir, bool wait);
    int fd_ = -1;
};

}  // namespace Engine
