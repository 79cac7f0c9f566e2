#pragma once
// `songsmith sounds`: every clip of the sound manager's table, made by our own synthesis:
// interface sounds, the countdown voice, and the lobby, win and lose music loops.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"

namespace Kestrel::Songsmith {

class SoundEffects {
public:
    // One field of the sound manager's clip table; lists hold several clips.
    struct Field {
        const char* name;
        bool list;
        size_t minimum;
    };
    static inline const Field FIELDS[] = {
        {"AudioClickButton", false, 1}, {"AudioClickPlay", false, 1},  {"AudioReward", false, 1},
        {"AudioSpinWheel", false, 1},   {"AudiosLobby", true, 2},      {"AudioThree", false, 1},
        {"AudioTwo", false, 1},         {"AudioOne", false, 1},        {"AudioGo", false, 1},
        {"AudioMiss", true, 1},         {"AudioBreakMicro", false, 1}, {"AudioLoseBG", false, 1},
        {"AudioRetry", false, 1},       {"AudioWinClip", false, 1},    {"AudioWinBG", false, 1},
        {"AudioCollectCoin", false, 1},
    };

    // File names written by WriteAll, in the order it writes them.
    static std::vector<std::string> FileNames();
    static Database::ContentProblems WriteAll(const std::filesystem::path& outDir);
};

}  // namespace Kestrel::Songsmith
