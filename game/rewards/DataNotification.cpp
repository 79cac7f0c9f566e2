/*
 * Reads notification titles and texts from a JSON file, collecting problems in the caller's list
 * instead of throwing for bad content. A result is returned in every such case, possibly empty or
 * partial, so callers must look at the list.
 */
#include "game/rewards/DataNotification.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Kestrel {

DataNotification DataNotification::Load(const std::filesystem::path& file,
                                        Database::ContentProblems& problems) {
    DataNotification data;
    auto problem = [&](const std::string& reason) { problems.push_back({file.string(), reason}); };
    std::ifstream in(file);
    if (!in) {
        problem("cannot be read");
        return data;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem("is not a JSON object");
        return data;
    }
    const std::pair<const char*, TypeNoti> kinds[] = {{"Spin", TypeNoti::Spin},
                                                      {"Open_App", TypeNoti::Open_App}};
    for (const auto& [name, type] : kinds) {
        auto entry = doc.find(name);
        if (entry == doc.end()) continue;
        DataNoti noti;
        // A missing key or a wrong type throws here. Only that entry is dropped, and nothing
        // half-read reaches the map.
        try {
            noti.ListTitles = entry->at("ListTitles").get<std::vector<std::string>>();
            noti.ListContents = entry->at("ListContents").get<std::vector<std::string>>();
        } catch (const std::exception& e) {
            problem(std::string(name) + ": " + e.what());
            continue;
        }
        data.DictDataNoti[type] = std::move(noti);
    }
    // Spin is required, while a missing Open_App passes silently. A malformed Spin entry is
    // therefore reported twice.
    auto spin = data.DictDataNoti.find(TypeNoti::Spin);
    if (spin == data.DictDataNoti.end() || spin->second.ListTitles.empty() ||
        spin->second.ListContents.empty())
        problem("needs a Spin entry with titles and texts");
    return data;
}

}  // namespace Kestrel
