#pragma once
// Reading a whole file into memory with a ceiling on how much is read, so that a file that never
// ends (/dev/zero, a runaway log) or one far larger than anything the game writes or authors
// cannot grow the process. Every whole-file read of the game goes through here.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class FileText {
public:
    // Far above the largest file the game reads (a skeleton of a few hundred KB).
    static constexpr size_t DEFAULT_LIMIT = size_t(16) << 20;

    // The file's bytes; nullopt with `error` set to a short reason ("is missing", "is larger
    // than 16 MB", "cannot be read: ...") to be shown after the file's name.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                           size_t limit = DEFAULT_LIMIT);
    // The same, for callers that only need to know it failed.
    static std::optional<std::string> Read(const std::filesystem::path& file, size_t limit = DEFAULT_LIMIT);

    // "16 MB", "512 KB", "100 bytes": limits in messages.
    static std::string SizeText(size_t bytes);
};

}  // namespace Engine
