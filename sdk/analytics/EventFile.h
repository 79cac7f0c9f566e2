#pragma once
// DATA_DIR/analytics.jsonl: what the game reported, one JSON object a line, so a person can
// read it and a test can check it. Analytics, crash log and attribution all write here; each
// line names its service and carries a timestamp. The file is bounded: once a line takes it past
// its limit it becomes analytics.jsonl.1 (replacing the one before), so at most twice the limit
// is kept.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace CorvidTeam::Sdk {

class EventFile {
public:
    static constexpr uintmax_t DEFAULT_LIMIT = uintmax_t(4) << 20;

    explicit EventFile(std::filesystem::path dataDir, uintmax_t limit = DEFAULT_LIMIT)
        : path_(std::move(dataDir) / FILE_NAME), previous_(path_.string() + ".1"), limit_(limit) {}

    // Writes {"timestamp", "service", then the members of `record`}.
    void Append(const std::string& service, const nlohmann::ordered_json& record) const;
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& previousPath() const { return previous_; }

    // Every record in the file (tests, tools); lines that do not parse are skipped.
    static std::vector<nlohmann::json> ReadAll(const std::filesystem::path& file);

    static constexpr const char* FILE_NAME = "analytics.jsonl";

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    uintmax_t limit_;
};

}  // namespace CorvidTeam::Sdk
