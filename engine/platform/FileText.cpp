/*
 * Opens a file, turns away directories and files whose reported size is already over the limit,
 * then reads to the end into one string and cuts it to the bytes received. The limit is checked
 * again while reading, because a file can grow after its size was taken, and a pipe reports none.
 * A small guard object closes the descriptor on each way out after the open.
 */
#include "engine/platform/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine {

std::string FileText::SizeText(size_t bytes) {
    // Only an exact multiple takes a larger unit, so nothing is rounded: 2048 gives "2 KB", 1536
    // gives "1536 bytes".
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> FileText::Read(const std::filesystem::path& file, std::string& error,
                                          size_t limit) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "is missing" : std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Zeroed, so that if fstat fails the mode is neither directory nor regular file and the
    // reading goes on in steps.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "is a directory, not a file";
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        error = "is larger than " + SizeText(limit);
        return std::nullopt;
    };
    if (S_ISREG(info.st_mode) && info.st_size > 0 && uint64_t(info.st_size) > limit) return tooLarge();

    std::string text;
    // Sized files are read in one go; devices and pipes in steps, up to one byte past the limit.
    text.resize(S_ISREG(info.st_mode) && info.st_size > 0 ? size_t(info.st_size) + 1
                                                          : std::min(size_t(64) << 10, limit + 1));
    size_t used = 0;
    for (;;) {
        // A full buffer must grow before the next read: asking for 0 bytes returns 0, which would
        // pass for the end of the file. A 100-byte file gets 101 bytes, so its end is found
        // without growing.
        if (used == text.size()) {
            if (used > limit) return tooLarge();
            text.resize(std::min(text.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0) {
            // A signal arrived before any data; the same read is tried again.
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        used += size_t(n);
        if (used > limit) return tooLarge();
    }
    text.resize(used);
    return text;
}

std::optional<std::string> FileText::Read(const std::filesystem::path& file, size_t limit) {
    std::string ignored;
    return Read(file, ignored, limit);
}

}  // namespace Engine
