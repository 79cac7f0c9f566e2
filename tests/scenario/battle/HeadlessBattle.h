#pragma once
// One battle played by the real program headless (`kestrel --play`), its printed result parsed.
#include <sys/wait.h>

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
    const std::string cmd = "'" + KestrelBinary().string() +
                            "' --headless --assets '" KESTREL_SOURCE_DIR "/assets' --data-dir '" + dataDir +
                            "' --play '" + song + "' --difficulty " + diff + " --bot " + bot + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return nlohmann::json::parse(out, nullptr, false);
}

// The program run with `args` (already quoted for the shell): its exit code (-1 when it did not
// exit by itself, a crash), stdout, and stderr.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The last line of `out` that reads as a JSON object (a result line), or a discarded value.
inline nlohmann::json LastJsonLine(const std::string& out) {
    nlohmann::json last = nlohmann::json::parse("", nullptr, false);
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        auto j = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
        if (j.is_object()) last = std::move(j);
        start = end + 1;
    }
    return last;
}

inline ProgramRun RunKestrel(const std::string& args, const std::string& errFile) {
    const std::string cmd = "'" + KestrelBinary().string() + "' " + args + " 2>'" + errFile + "'";
    ProgramRun run;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
        const int status = pclose(pipe);
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, f)) run.err += buffer;
        std::fclose(f);
    }
    return run;
}

}  // namespace Kestrel::Testing
