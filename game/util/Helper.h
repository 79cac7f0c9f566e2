#pragma once
// Time texts of the wheel and gift-box clocks, the new-day test, and the persisted key names
// the store shares with other screens.
#include <string>
#include <string_view>

namespace Kestrel::Utilities {

class Helper {
public:
    static constexpr std::string_view DataTypeSkin = "DataTypeSkin";
    static constexpr std::string_view DataEquipSkin = "DataEquipSkin";
    static constexpr std::string_view DataNumberWatchVideo = "DataNumberWatchVideo";
    static constexpr std::string_view GOLD = "GOLD";
    static constexpr std::string_view SoundSetting = "SoundSetting";
    static constexpr std::string_view MusicSetting = "MusicSetting";
    static constexpr std::string_view VideoShopPlacementFormat = "video_shop_{0}";

    // 01:02:03, or 01H 02M 03S with isSpaceSpecial.
    static std::string FormatTime(int hours, int minute, int second, bool isSpaceSpecial);
    // 05:07 with isSpaceSpecial, 0507 without.
    static std::string FormatTimeMerge(int minute, int second, bool isSpaceSpecial);
    // True when the text is empty, unreadable, or at least a whole day has passed from the
    // midnight that starts its calendar day. The clock is the local wall clock.
    static bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime);
    static int GetRandomGoldReward();
};

}  // namespace Kestrel::Utilities
