/*
 * Reads the wheel's settings and prizes from a JSON table and picks a random slot. Load reports
 * what is wrong in the problem list instead of throwing, and returns a usable object in each case.
 */
#include "game/content/DataLuckyWheel.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "game/content/chart/JsonText.h"

#include "game/util/Random.h"

namespace Kestrel {

int DataLuckyWheel::GetIdLuckyWheel() const {
    // The upper bound is the list size, so it must be exclusive for the result to be a valid
    // index.
    return Random::Range(0, int(ListDataRewrds.size()));
}

DataLuckyWheel DataLuckyWheel::Load(const std::filesystem::path& file, Database::ContentProblems& problems) {
    DataLuckyWheel data;
    auto problem = [&](const std::string& reason) { problems.push_back({file.string(), reason}); };
    const auto table = Database::JsonText::ReadObjectFile(file, problems);
    if (!table) return data;
    const nlohmann::json& doc = *table;
    try {
        // Filled apart from data: if a later prize throws, the half-read table is dropped and the
        // defaults are returned.
        DataLuckyWheel read;
        read.TimeFreeWaitRoll = Database::JsonText::Count(doc, "TimeFreeWaitRoll", 180);
        read.NumberSpinDaily = Database::JsonText::Count(doc, "NumberSpinDaily", 3);
        for (const auto& entry : doc.at("ListDataRewrds")) {
            DataRewardLuckyWheel prize;
            const std::string type = entry.value("Type", std::string("GOLD"));
            if (type == "GOLD")
                prize.Type = TypeGift::GOLD;
            else if (type == "MYSTERY")
                prize.Type = TypeGift::MYSTERY;
            else
                throw std::invalid_argument("unknown prize type " + type);
            prize.Amount = Database::JsonText::Count(entry, "Amount", 0);
            prize.NumberCoinReplace = Database::JsonText::Count(entry, "NumberCoinReplace", 0);
            prize.Label = entry.value("Label", std::string());
            read.ListDataRewrds.push_back(prize);
        }
        data = std::move(read);
    } catch (const std::exception& e) {
        problem(e.what());
        return data;
    }
    // A wrong count is only reported; the prizes that were read are still returned.
    if (data.ListDataRewrds.size() != 8)
        problem(
            fmt::format("the wheel has 8 slots but the table lists {} prizes", data.ListDataRewrds.size()));
    return data;
}

}  // namespace Kestrel
