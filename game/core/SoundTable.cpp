/*
 * Parses the clip table's JSON into path lists, collecting problems as text where a caller can log
 * them. Unreadable text or a root that is not an object returns early with read still false. After
 * that, a bad member adds a problem but does not fail the table.
 */
#include "game/core/SoundTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/content/chart/Catalogue.h"
#include "game/content/chart/JsonText.h"

namespace Kestrel {

SoundTable SoundTable::Parse(std::string_view text, const std::string& file) {
    SoundTable table;
    std::string error;
    const std::optional<nlohmann::json> doc = Database::JsonText::Parse(text, error);
    if (!doc) {
        table.problems.push_back(fmt::format("{}: cannot read the clip table: {}", file, error));
        return table;
    }
    if (!doc->is_object()) {
        table.problems.push_back(fmt::format("{}: not a JSON object of clip paths", file));
        return table;
    }
    table.read = true;
    // The table names sounds, not files anywhere on the machine.
    auto accept = [&](const nlohmann::json& value, const std::string& where, Entry& entry) {
        // The type test must come first, because get<std::string>() throws on a value that is not
        // a string.
        if (value.is_string() && Database::Catalogue::IsSafeRelativePath(value.get<std::string>()))
            entry.paths.push_back(value.get<std::string>());
        else
            table.problems.push_back(
                fmt::format("{}: {} must be a file path inside the assets directory", file, where));
    };
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        // The entry is created before its value is checked, so a refused path leaves an empty
        // entry and not a missing one.
        Entry& entry = table.entries[it.key()];
        entry.list = it->is_array();
        if (!entry.list) {
            accept(*it, fmt::format("\"{}\"", it.key()), entry);
            continue;
        }
        // Positions in the messages count from 0.
        for (size_t i = 0; i < it->size(); ++i)
            accept((*it)[i], fmt::format("\"{}\" entry {}", it.key(), i), entry);
    }
    return table;
}

}  // namespace Kestrel
