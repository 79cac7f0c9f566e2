#pragma once
// An id made once per installation and kept in a file of the data directory. A damaged file
// counts as absent and is replaced.
#include <filesystem>
#include <string>

namespace CorvidTeam::Sdk {

class InstallId {
public:
    static std::string LoadOrCreate(const std::filesystem::path& file);
    static std::string Random();  // 32 lower-case hexadecimal digits
    static bool IsValid(const std::string& id);
};

}  // namespace CorvidTeam::Sdk
