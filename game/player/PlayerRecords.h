#pragma once
// The records the player store keeps as JSON text: member names are the field names, in
// declaration order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/content/TypeEquipment.h"

namespace Kestrel::PlayerData {

struct PlayerSongData {
    bool IsOwned = false;
    int ScoreEasy = 0;
    int ScoreNormal = 0;
    int ScoreHard = 0;
    int PlayedAmount = 0;
    bool IsHot = false;
    bool IsNew = false;
    int ScoreMaxEasy = 0;
    int ScoreMaxNormal = 0;
    int ScoreMaxHard = 0;
    std::string SongID;

    PlayerSongData() = default;
    explicit PlayerSongData(std::string songID) : SongID(std::move(songID)) {}
};
KESTREL_RECORD(PlayerSongData, IsOwned, ScoreEasy, ScoreNormal, ScoreHard, PlayedAmount, IsHot, IsNew,
               ScoreMaxEasy, ScoreMaxNormal, ScoreMaxHard, SongID)

// Keys of the store; other keys are written as literals at their one place of use.
struct PlayerPrefsKey {
    static constexpr std::string_view DATA_SONG = "Data_song_";
    static constexpr std::string_view DATA_DAILY_REWARD = "Data_Daily_Reward";
    static constexpr std::string_view VIBRATION = "Vibration_Setting";
    static constexpr std::string_view NEXT_DAY_LOGIN = "Next_Day_Login";
    static constexpr std::string_view HOT_NEW_SONG = "Hot_New_Song";
    static constexpr std::string_view IS_PLAYING_FIRST_TIME = "Is_Playing_First_Time";
    static constexpr std::string_view NUMBER_WIN_SHOW_RATE = "Number_Win_Show_Rate";
    static constexpr std::string_view IS_SHOW_RATE = "Is_Show_Rate";
    static constexpr std::string_view NUMBER_PLAY_EVERYONE_SINGS_ITS = "Number_Play_Everyone_Sings_It";
    // The player's timing calibration (ms) and whether the hit-error bar shows.
    static constexpr std::string_view AUDIO_OFFSET_MS = "AudioOffsetMs";
    static constexpr std::string_view VISUAL_OFFSET_MS = "VisualOffsetMs";
    static constexpr std::string_view HIT_ERROR_BAR = "HitErrorBar";
    // The sound card's buffer in frames, 256..2048 (read when the sound starts; default 512).
    static constexpr std::string_view AUDIO_BUFFER_FRAMES = "AudioBufferFrames";
    // Sound levels of the settings popup, its mute, and the first-battle guide seen.
    static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
    static constexpr std::string_view EFFECTS_VOLUME = "EffectsVolume";
    static constexpr std::string_view SOUND_MUTED = "SoundMuted";
    static constexpr std::string_view TUTORIAL_GUIDE_SEEN = "TutorialGuideSeen";
};

}  // namespace Kestrel::PlayerData

namespace Kestrel {

struct DailyRewardData {
    int DayIndex = 1;
    int64_t NextDay = 0;
    std::optional<std::string> NextDayString;  // null until first saved
};
KESTREL_RECORD(DailyRewardData, DayIndex, NextDay, NextDayString)

struct HotAndNewSongData {
    std::vector<std::string> HotSongs;
    std::vector<std::string> NewSongs;
};
KESTREL_RECORD(HotAndNewSongData, HotSongs, NewSongs)

// The skin persistence operations the shop and the stage use.
class IDataSkin {
public:
    virtual ~IDataSkin() = default;
    virtual bool GetUnlockSkin(TypeEquipment type, int id) const = 0;
    virtual void SetUnlockSkin(TypeEquipment type, int id) = 0;
    virtual int GetIdEquipSkin(TypeEquipment type) const = 0;
    virtual void SetIdEquipSkin(TypeEquipment type, int id) = 0;
    virtual int GetVideoSkinCount(TypeEquipment type, int id) const = 0;
    virtual void SetVideoSkinCount(TypeEquipment type, int id, int number) = 0;
};

}  // namespace Kestrel
