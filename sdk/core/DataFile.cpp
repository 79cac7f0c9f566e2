/*
 * Reads, replaces and appends small files, reporting a failed write as a log line and false. Both
 * writers create the parent directory first and then share WriteAll; files they create get mode
 * 0600 at most.
 */
#include "sdk/core/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileText.h"

namespace CorvidTeam::Sdk {
namespace {
// write may accept only part of the text: if 4 of 10 bytes go out, the next call starts at offset
// 4 with 6 left. A call interrupted by a signal is retried.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}
}  // namespace

std::optional<std::string> DataFile::Read(const std::filesystem::path& file) {
    return Engine::FileText::Read(file);
}

bool DataFile::WriteAtomic(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) Engine::DataDirectory::CreatePrivate(file.parent_path());
    // Sits beside the target, so the rename stays within one directory.
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Engine::Log::Warningf("Sdk", "cannot write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    // Flushed before the rename, so the target's name does not move to data that has not been
    // synced.
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close may overwrite errno, so the reason is saved for the log line.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        Engine::Log::Warningf("Sdk", "cannot write {}: {}", file.string(), std::strerror(savedErrno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Engine::Log::Warningf("Sdk", "cannot write {}: {}", file.string(), ec.message());
        // Comes after the log line because remove overwrites `ec`.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool DataFile::AppendLine(const std::filesystem::path& file, const std::string& line) {
    if (file.has_parent_path()) Engine::DataDirectory::CreatePrivate(file.parent_path());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Engine::Log::Warningf("Sdk", "cannot append to {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    // The newline joins the same buffer, so text and terminator are handed to write together.
    const bool ok = WriteAll(fd, line + "\n");
    ::close(fd);
    if (!ok) Engine::Log::Warningf("Sdk", "cannot append to {}: {}", file.string(), std::strerror(errno));
    return ok;
}

}  // namespace CorvidTeam::Sdk
