/*
 * Both ways of acquiring go through Take, which opens or creates the lock file, asks for an
 * exclusive flock and, once granted, writes its process id into the file for others to read. The
 * open descriptor carries the lock: it passes to the InstanceLock object, whose destructor closes
 * it and so lets go. The file stays on disk afterwards, so its presence alone does not mean a game
 * is running.
 */
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/FileText.h"

namespace Engine {

InstanceLock::Attempt InstanceLock::TryAcquire(const std::filesystem::path& dataDir) {
    return Take(dataDir, false);
}
InstanceLock::Attempt InstanceLock::Acquire(const std::filesystem::path& dataDir) {
    return Take(dataDir, true);
}

InstanceLock::Attempt InstanceLock::Take(const std::filesystem::path& dataDir, bool wait) {
    Attempt attempt;
    const std::filesystem::path file = dataDir / FILE_NAME;
    // Not truncated here, since the file may still show the id of a current holder. O_CLOEXEC
    // keeps started programs from inheriting the descriptor, which would hold the lock after this
    // process ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        attempt.error = file.string() + ": " + std::strerror(errno);
        return attempt;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Kept before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            attempt.outcome = Outcome::Busy;
            // An unreadable file or one without a number leaves the holder at 0.
            if (auto text = FileText::Read(file, 32))
                attempt.holder = std::strtol(text->c_str(), nullptr, 10);
        } else {
            attempt.error = file.string() + ": " + std::strerror(error);
        }
        return attempt;
    }
    // The holder's process id, for the message of the one that finds it busy.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    (void)noted;  // unnoted, only a second game's message lacks the process id
    attempt.outcome = Outcome::Acquired;
    attempt.lock.reset(new InstanceLock(fd));
    return attempt;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Engine
