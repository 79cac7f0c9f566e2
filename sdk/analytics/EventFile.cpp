/*
 * Appends records to a JSON-lines file and reads such a file back, with no state between calls
 * beyond the paths and the limit.
 */
#include "sdk/analytics/EventFile.h"

#include <sstream>
#include <system_error>

#include "engine/json/BoundedJson.h"
#include "sdk/core/DataFile.h"
#include "sdk/core/IsoTime.h"

namespace CorvidTeam::Sdk {

void EventFile::Append(const std::string& service, const nlohmann::ordered_json& record) const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["timestamp"] = IsoTime::Now();
    line["service"] = service;
    // Copied after the two fixed members, so a record with its own "timestamp" or "service"
    // replaces that value.
    for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
    // Replace invalid UTF-8 rather than throw: a name from anywhere must not stop the game.
    DataFile::AppendLine(path_, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    std::error_code ec;
    // A failed size query returns the largest uintmax_t, which would pass the comparison, so ec is
    // tested after it.
    if (std::filesystem::file_size(path_, ec) > limit_ && !ec) std::filesystem::rename(path_, previous_, ec);
}

std::vector<nlohmann::json> EventFile::ReadAll(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(DataFile::Read(file).value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        std::string error;
        auto j = Engine::BoundedJson::Parse(line, error);
        if (j && j->is_object()) out.push_back(std::move(*j));
    }
    return out;
}

}  // namespace CorvidTeam::Sdk
