/*
 * Reads the reminder texts for each kind of notification from a JSON table. A kind that cannot be
 * read is reported and skipped without losing the other, and the required Spin texts are checked
 * at the end.
 */
#include "game/content/DataNotification.h"

#include <nlohmann/json.hpp>

#include "game/content/chart/JsonText.h"

namespace Kestrel {

DataNotification DataNotification::Load(const std::filesystem::path& file,
                                        Database::ContentProblems& problems) {
    DataNotification data;
    auto problem = [&](const std::string& reason) { problems.push_back({file.string(), reason}); };
    const auto table = Database::JsonText::ReadObjectFile(file, problems);
    if (!table) return data;
    const nlohmann::json& doc = *table;
    const std::pair<const char*, TypeNoti> kinds[] = {{"Spin", TypeNoti::Spin},
                                                      {"Open_App", TypeNoti::Open_App}};
    for (const auto& [name, type] : kinds) {
        auto entry = doc.find(name);
        // A missing kind is not a problem at this point; only Spin is required, and that is
        // checked below.
        if (entry == doc.end()) continue;
        DataNoti noti;
        try {
            noti.ListTitles = entry->at("ListTitles").get<std::vector<std::string>>();
            noti.ListContents = entry->at("ListContents").get<std::vector<std::string>>();
        } catch (const std::exception& e) {
            problem(std::string(name) + ": " + e.what());
            continue;
        }
        data.DictDataNoti[type] = std::move(noti);
    }
    // A Spin entry that failed to parse is absent here too, so it is reported twice: once with its
    // cause, once as missing.
    auto spin = data.DictDataNoti.find(TypeNoti::Spin);
    if (spin == data.DictDataNoti.end() || spin->second.ListTitles.empty() ||
        spin->second.ListContents.empty())
        problem("needs a Spin entry with titles and texts");
    return data;
}

}  // namespace Kestrel
