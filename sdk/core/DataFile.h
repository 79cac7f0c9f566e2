#pragma once
// Small state files of the services in the data directory. A write lands whole or not at all
// (temporary file, flush, rename), so a crash never leaves half a file behind.
#include <filesystem>
#include <optional>
#include <string>

namespace CorvidTeam::Sdk {

class DataFile {
public:
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // False (with a log line naming the file and the reason) when it could not be written.
    static bool WriteAtomic(const std::filesystem::path& file, const std::string& text);
    // Appends one line with a single write, so lines of several writers never interleave.
    static bool AppendLine(const std::filesystem::path& file, const std::string& line);
};

}  // namespace CorvidTeam::Sdk
