#pragma once
// One battle played by the real program headless (`kestrel --play`), its printed result parsed.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace Kestrel::Testing {

inline const std::filesystem::path& KestrelBinary() {
    static const std::filesystem::path binary = std::filesystem::path(KESTREL_BINARY_DIR) / "kestrel";
    return binary;
}

// The result JSON, or a discarded value when the program printed none.
inline nlohmann::json PlayHeadless(const std::string& song, const std::string& diff, const std::string& bot,
                                   const std::string& dataDir) {
    const std::string cmd = "'" + KestrelBinary().string() + "' --headless --assets '" KESTREL_SOURCE_DIR
                            "/assets' --data-dir '" + dataDir + "' --play '" + song + "' --difficulty " + diff +
                            " --bot " + bot + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return nlohmann::json::parse(out, nullptr, false);
}

}  // namespace Kestrel::Testing
