#pragma once
// The lucky wheel's tunables and the prize of each of its slots.
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"

namespace Kestrel {

enum class TypeGift : int { GOLD = 0, MYSTERY = 1 };

struct DataRewardLuckyWheel {
    TypeGift Type = TypeGift::GOLD;
    int Amount = 0;             // gold paid for a GOLD prize
    int NumberCoinReplace = 0;  // gold paid instead for any other prize
    std::string Label;          // what a non-gold slot shows
};

struct DataLuckyWheel {
    int TimeFreeWaitRoll = 180;  // minutes between two free turns
    int NumberSpinDaily = 3;     // advertisement turns per local day
    std::vector<DataRewardLuckyWheel> ListDataRewrds;

    // A uniformly random slot index.
    int GetIdLuckyWheel() const;

    // Reads tables/DataLuckyWheel.json. Problems are reported and the defaults kept; the wheel
    // needs eight prizes, so a table with another count is reported too.
    static DataLuckyWheel Load(const std::filesystem::path& file, Database::ContentProblems& problems);
};

}  // namespace Kestrel
