#pragma once
// DATA_DIR/analytics.jsonl: what the game reported, one JSON object a line, so a person can
// read it and a test can check it. Analytics, crash log and attribution all write here; each
// line names its service and carries a timestamp.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace CorvidTeam::Sdk {

class EventFile {
public:
    explicit EventFile(std::filesystem::path dataDir) : path_(std::move(dataDir) / FILE_NAME) {}

    // Writes {"timestamp", "service", then the members of `record`}.
    void Append(const std::string& service, const nlohmann::ordered_json& record) const;
    const std::filesystem::path& path() const { return path_; }

    // Every record in the file (tests, tools); lines that do not parse are skipped.
    static std::vector<nlohmann::json> ReadAll(const std::filesystem::path& file);

    static constexpr const char* FILE_NAME = "analytics.jsonl";

private:
    std::filesystem::path path_;
};

}  // namespace CorvidTeam::Sdk
