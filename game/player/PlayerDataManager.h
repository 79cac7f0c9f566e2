#pragma once
// Everything the player keeps between runs, read and written through the key-value store with
// no cache: every getter reads the store, every setter writes at once. It also builds the
// generated song categories (Hot & New, Everyone Sings it) at start-up.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/content/CategoryData.h"
#include "game/player/PlayerRecords.h"
#include "game/util/Singleton.h"

namespace Kestrel::Zik {

class PlayerDataManager final : public Engine::Behaviour,
                                public IDataSkin,
                                public SingleInstance<PlayerDataManager> {
public:
    static constexpr const char* FIRST_TIME_SONGS[] = {"Tutorial", "Tolvane", "Brasquet"};

    Engine::Event<> OnChangeGold;
    // The authored daily video-spin allowance (`NumberSpinDaily` of the lucky-wheel table).
    int numberSpinDaily = 5;

    // Song records
    PlayerData::PlayerSongData GetSongData(const std::string& songID) const;
    void SetSongData(const std::string& songID, const PlayerData::PlayerSongData& data);
    void UnlockSongData(const std::string& songID);

    // First play, generated categories, mashup plays, day marker
    bool GetIsPlayingFirstTime() const;
    void SetPlayFirstTime();
    HotAndNewSongData GetHotAndNewSong();
    void SetHotAndNewSong(const HotAndNewSongData& data);
    int GetNumFreePlayMashupDaily() const;
    void SetNumFreePlayMashupDaily();
    bool IsFirstLoginInNewDay();
    std::string GetNextDayLogin() const;
    void SetNextDayLogin(const std::string& time);

    // Daily reward
    DailyRewardData GetDailyRewardData();
    void SaveDailyRewardData(DailyRewardData data);
    bool IsReceivedDailyReward();
    void SetReceiveDailyReward();

    // Gold: the one way in (EarnGold) and out (TrySpendGold) of the store's gold; every change
    // raises OnChangeGold.
    int GetGold() const;
    // Adds a positive `amount`, stopping at the largest int; anything else is refused and logged.
    void EarnGold(int amount);
    // Takes `amount` when the player has that much and says so; otherwise takes nothing.
    bool TrySpendGold(int amount);
    // The balance outright (the tests' and the start-up's starting gold).
    void SetGold(int _count);

    // Settings
    void SetSoundSetting(bool isOn);
    bool GetSoundSetting() const;
    void SetMusicSetting(bool isOn);
    bool GetMusicSetting() const;
    void SetVibrationSetting(bool isOn);
    bool GetVibrationSetting() const;
    // Timing calibration, in ms (see SongClock for what each offset shifts), and the hit-error bar.
    int GetAudioOffsetMs() const;
    void SetAudioOffsetMs(int ms);
    int GetVisualOffsetMs() const;
    void SetVisualOffsetMs(int ms);
    bool GetHitErrorBarOn() const;
    void SetHitErrorBarOn(bool isOn);

    // Levels 0..1 of the settings popup's sliders (default 1), and the mute of everything heard.
    float GetMusicVolume() const;
    void SetMusicVolume(float volume);
    float GetEffectsVolume() const;
    void SetEffectsVolume(float volume);
    bool GetSoundMuted() const;
    void SetSoundMuted(bool muted);

    // The first-battle guide of the Tutorial is shown once.
    bool GetTutorialGuideSeen() const;
    void SetTutorialGuideSeen();

    // Skins
    bool GetUnlockSkin(TypeEquipment type, int id) const override;
    void SetUnlockSkin(TypeEquipment type, int id) override;
    int GetIdEquipSkin(TypeEquipment type) const override;
    void SetIdEquipSkin(TypeEquipment type, int id) override;
    int GetVideoSkinCount(TypeEquipment type, int id) const override;
    void SetVideoSkinCount(TypeEquipment type, int id, int number) override;

    // Lucky wheel
    bool GetFreeSpin() const;
    void SetFreeSpin(bool isFree);
    int GetNumberWatchDailyVideo() const;
    void SetNumberWatchDailyVideo(int number);
    int GetNumberWatchVideoSpin() const;
    void SetNumberWatchVideoSpin(int count);
    std::string GetTimeLoginSpinFreeWheel() const;
    void SetTimeLoginSpinFreeWheel(const std::string& time);
    std::string GetTimeLoginSpinVideo() const;
    void SetTimeLoginSpinVideo(const std::string& time);

    // Online-time reward
    int GetNumberTakeIdleReward() const;
    void SetNumberTakeIdleReward(int time);
    std::string GetLastTimeTakeReward();
    void SetLastTimeTakeReward(const std::string& time);

    // Generated categories
    Engine::Routine Init();
    void CheckPlayFirstTime();
    void CreateHotAndNewSong();
    void CreateHotAndNewSongWhenNewDay();
    void CreateMashupSong();
    const Database::CategoryData& GetHotAndNewSongCategory();
    const Database::CategoryData& GetHotSongCategory();
    const Database::CategoryData& GetNewSongCategory();
    const Database::CategoryData& GetMashupCategory();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::string SongKey(const std::string& songID);
    const Database::SongData* SongFromDatabase(const std::string& id) const;
    std::optional<Database::CategoryData> categoryHot;
    std::optional<Database::CategoryData> categoryNew;
    std::optional<Database::CategoryData> categoryHotAndNew;
    std::optional<Database::CategoryData> categoryMashup;
};

}  // namespace Kestrel::Zik
