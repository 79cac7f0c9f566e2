#pragma once
// The reminder texts: per kind of notification, titles and bodies to pick from at random.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"

namespace Kestrel {

enum class TypeNoti : int { None = 0, Spin = 1, Open_App = 2 };

struct DataNoti {
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;
};

struct DataNotification {
    std::map<TypeNoti, DataNoti> DictDataNoti;

    // Reads tables/DataNotification.json ({"Spin": {"ListTitles": [...], "ListContents": [...]}}).
    // The reminders need a Spin entry with non-empty lists; its absence is reported.
    static DataNotification Load(const std::filesystem::path& file, Database::ContentProblems& problems);
};

}  // namespace Kestrel
