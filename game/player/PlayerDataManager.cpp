/*
 * Puts the player's progress, settings, skins, gold and reward timers behind typed calls on one
 * key-value store, and picks the day's Hot and New songs from the catalogue. Simple values sit
 * under their own keys, while song, reward and daily-pick records are kept as JSON text. Init
 * unlocks the starter songs, then builds the categories: a UTC day marker decides whether a new
 * pick is drawn and saved or the saved one is loaded again. The categories live in memory, and
 * their getters build them if Init has not.
 */
#include "game/player/PlayerDataManager.h"

#include <algorithm>
#include <chrono>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Saturating.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/util/DravikHelper.h"
#include "game/util/Helper.h"
#include "game/util/Random.h"

namespace Kestrel::Zik {

using Database::CategoryData;
using Engine::DateText::Write;
using PlayerData::PlayerPrefsKey;
using PlayerData::PlayerSongData;
using Utilities::Helper;
using Utils::GameConfig;

namespace {
Engine::KeyValueStore& Store() {
    return Engine::PlayerPrefs::Store();
}

std::string Key(std::string_view a) {
    return std::string(a);
}

// A missing key and an empty text both give nullopt, which the callers replace with a default
// record.
template <typename T>
std::optional<T> ReadRecord(std::string_view key) {
    std::string text = Store().GetString(key, "");
    if (text.empty()) return std::nullopt;
    return Engine::JsonRecord::FromText<T>(text);
}

// The next UTC midnight: now + 24 h - the time of day.
Engine::DateTime NextUtcMidnight() {
    Engine::DateTime now = Engine::WallClock::UtcNow();
    // Exactly at midnight this gives the following midnight, so the result is always later than
    // now. For 17:20 on the 5th it is 00:00 on the 6th.
    return now.Date().AddDays(1).WithKind(Engine::DateTimeKind::Utc);
}

// A generator for one shuffle pass. Seeded from the millisecond tick count, or from the game's
// seeded generator when a run asked for repeatable randomness.
class TickSeededRandom {
public:
    TickSeededRandom() {
        uint64_t seed = Random::IsSeeded() ? Random::Engine()()
                                           : uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          std::chrono::steady_clock::now().time_since_epoch())
                                                          .count());
        // The generator takes a 32-bit seed, so the upper half is folded into the lower one rather
        // than dropped.
        engine_.seed(uint32_t(seed ^ (seed >> 32)));
    }
    // The mask clears the top bit, so the key is never negative as an int.
    int Next() { return int(engine_() & 0x7FFFFFFF); }

private:
    std::mt19937 engine_;
};

// Every element gets a key drawn once; a stable sort by the keys keeps ties in their order.
template <typename T>
void ShuffleByKeys(std::vector<T>& items, TickSeededRandom& random) {
    std::vector<std::pair<int, T>> keyed;
    keyed.reserve(items.size());
    // Keys are drawn before sorting, since a comparison that drew random numbers itself would give
    // the sort an inconsistent order. The items are moved out here and moved back in key order
    // below.
    for (auto& item : items) keyed.emplace_back(random.Next(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& [key, item] : keyed) items.push_back(std::move(item));
}

// Prefix, type name and id are joined with no separator. The result is a saved key, so another
// format would lose sight of what players already have stored.
std::string SkinKey(std::string_view prefix, TypeEquipment type, int id) {
    return fmt::format("{}{}{}", prefix, TypeEquipmentName(type), id);
}
}  // namespace

void PlayerDataManager::Awake() {
    RegisterInstance();
}

void PlayerDataManager::OnDestroy() {
    ClearInstance();
}

std::string PlayerDataManager::SongKey(const std::string& songID) {
    return Key(PlayerPrefsKey::DATA_SONG) + songID;
}

// An unknown song gets a default record that already carries its id but is not written to the
// store. UnlockSongData relies on that id, because it saves under the record's own SongID.
PlayerSongData PlayerDataManager::GetSongData(const std::string& songID) const {
    if (auto record = ReadRecord<PlayerSongData>(SongKey(songID))) return *record;
    return PlayerSongData(songID);
}

void PlayerDataManager::SetSongData(const std::string& songID, const PlayerSongData& data) {
    Store().SetString(SongKey(songID), Engine::JsonRecord::ToText(data));
}

// Reads the whole record and writes it back, so scores and marks survive the unlock.
void PlayerDataManager::UnlockSongData(const std::string& songID) {
    PlayerSongData record = GetSongData(songID);
    record.IsOwned = true;
    SetSongData(record.SongID, record);
}

// True once SetPlayFirstTime has run; a new player, with nothing stored, reads as false.
bool PlayerDataManager::GetIsPlayingFirstTime() const {
    return Store().GetInt(PlayerPrefsKey::IS_PLAYING_FIRST_TIME, 0) == 1;
}
void PlayerDataManager::SetPlayFirstTime() {
    Store().SetInt(PlayerPrefsKey::IS_PLAYING_FIRST_TIME, 1);
}

// Not const, because the first read also stores the empty lists it returns.
HotAndNewSongData PlayerDataManager::GetHotAndNewSong() {
    if (auto record = ReadRecord<HotAndNewSongData>(PlayerPrefsKey::HOT_NEW_SONG)) return *record;
    HotAndNewSongData fresh;
    SetHotAndNewSong(fresh);
    return fresh;
}

void PlayerDataManager::SetHotAndNewSong(const HotAndNewSongData& data) {
    Store().SetString(PlayerPrefsKey::HOT_NEW_SONG, Engine::JsonRecord::ToText(data));
}

int PlayerDataManager::GetNumFreePlayMashupDaily() const {
    return Store().GetInt(PlayerPrefsKey::NUMBER_PLAY_EVERYONE_SINGS_ITS, 0);
}
// Counts one more play; at the largest int the count stays there instead of wrapping to a negative
// number.
void PlayerDataManager::SetNumFreePlayMashupDaily() {
    Store().SetInt(PlayerPrefsKey::NUMBER_PLAY_EVERYONE_SINGS_ITS,
                   Engine::Saturating::Add(GetNumFreePlayMashupDaily(), 1));
}

// Asking has a side effect: a true answer moves the marker to the next UTC midnight, so a second
// call on the same day returns false. Call it once per start-up decision and keep the result. A
// marker that cannot be parsed falls back to the earliest date and counts as a new day.
bool PlayerDataManager::IsFirstLoginInNewDay() {
    Engine::DateTime marker =
        Engine::DateText::ParseOr(GetNextDayLogin(), Engine::DateTimeKind::Utc, Engine::DateTime::MinValue());
    if (Engine::WallClock::UtcNow() >= marker) {
        SetNextDayLogin(Write(NextUtcMidnight()));
        return true;
    }
    Store().SetInt("NumberTakeIdleReward", 1);
    return false;
}

std::string PlayerDataManager::GetNextDayLogin() const {
    return Store().GetString(PlayerPrefsKey::NEXT_DAY_LOGIN, Engine::DateText::NEVER);
}
void PlayerDataManager::SetNextDayLogin(const std::string& time) {
    Store().SetString(PlayerPrefsKey::NEXT_DAY_LOGIN, time);
}

DailyRewardData PlayerDataManager::GetDailyRewardData() {
    if (auto record = ReadRecord<DailyRewardData>(PlayerPrefsKey::DATA_DAILY_REWARD)) return *record;
    DailyRewardData fresh;
    SaveDailyRewardData(fresh);
    return fresh;
}

// Takes a copy so that NextDayString can be rewritten from NextDay; whatever text the caller put
// there is replaced, and the two stay in step.
void PlayerDataManager::SaveDailyRewardData(DailyRewardData data) {
    data.NextDayString = Write(Utils::DravikHelper::ParseUnixTimestampNormal(data.NextDay));
    Store().SetString(PlayerPrefsKey::DATA_DAILY_REWARD, Engine::JsonRecord::ToText(data));
}

// The reward counts as taken until the stored NextDay is reached. A fresh record has NextDay 0, so
// a new player can claim at once.
bool PlayerDataManager::IsReceivedDailyReward() {
    const int64_t now = Utils::DravikHelper::ToUnixTimestampNormal(Engine::WallClock::UtcNow());
    return now < GetDailyRewardData().NextDay;
}

void PlayerDataManager::SetReceiveDailyReward() {
    const Engine::DateTime next = NextUtcMidnight();
    DailyRewardData data = GetDailyRewardData();
    // The day runs 1 to 7 and wraps: 6 becomes 7, and 7 becomes 1.
    data.DayIndex = data.DayIndex + 1 <= 7 ? data.DayIndex + 1 : 1;
    data.NextDay = Utils::DravikHelper::ToUnixTimestampNormal(next);
    SaveDailyRewardData(data);
}

int PlayerDataManager::GetGold() const {
    return Store().GetInt(Helper::GOLD, 0);
}
void PlayerDataManager::SetGold(int _count) {
    Store().SetInt(Helper::GOLD, _count);
    // Raised after the write, so a handler that calls GetGold sees the new balance. It is raised
    // even when the amount is unchanged.
    if (OnChangeGold.HasHandlers()) OnChangeGold.Invoke();
}
void PlayerDataManager::EarnGold(int amount) {
    if (amount <= 0) {
        Engine::Log::Warningf("Player", "gold earned must be positive, not {}", amount);
        return;
    }
    SetGold(Engine::Saturating::Add(GetGold(), amount));
}
bool PlayerDataManager::TrySpendGold(int amount) {
    const int gold = GetGold();
    // A negative amount is refused because subtracting it would add gold. Zero passes and still
    // raises OnChangeGold through SetGold.
    if (amount < 0 || gold < amount) return false;
    SetGold(gold - amount);
    return true;
}

// Switches are stored as 1 or 0. Sound, music, vibration and the hit-error bar read as on until
// first written, while the mute reads as off.
void PlayerDataManager::SetSoundSetting(bool isOn) {
    Store().SetInt(Helper::SoundSetting, isOn ? 1 : 0);
}
bool PlayerDataManager::GetSoundSetting() const {
    return Store().GetInt(Helper::SoundSetting, 1) == 1;
}
void PlayerDataManager::SetMusicSetting(bool isOn) {
    Store().SetInt(Helper::MusicSetting, isOn ? 1 : 0);
}
bool PlayerDataManager::GetMusicSetting() const {
    return Store().GetInt(Helper::MusicSetting, 1) == 1;
}
void PlayerDataManager::SetVibrationSetting(bool isOn) {
    Store().SetInt(PlayerPrefsKey::VIBRATION, isOn ? 1 : 0);
}
bool PlayerDataManager::GetVibrationSetting() const {
    return Store().GetInt(PlayerPrefsKey::VIBRATION, 1) == 1;
}
int PlayerDataManager::GetAudioOffsetMs() const {
    return Store().GetInt(PlayerPrefsKey::AUDIO_OFFSET_MS, 0);
}
void PlayerDataManager::SetAudioOffsetMs(int ms) {
    Store().SetInt(PlayerPrefsKey::AUDIO_OFFSET_MS, ms);
}
int PlayerDataManager::GetVisualOffsetMs() const {
    return Store().GetInt(PlayerPrefsKey::VISUAL_OFFSET_MS, 0);
}
void PlayerDataManager::SetVisualOffsetMs(int ms) {
    Store().SetInt(PlayerPrefsKey::VISUAL_OFFSET_MS, ms);
}
bool PlayerDataManager::GetHitErrorBarOn() const {
    return Store().GetInt(PlayerPrefsKey::HIT_ERROR_BAR, 1) == 1;
}
void PlayerDataManager::SetHitErrorBarOn(bool isOn) {
    Store().SetInt(PlayerPrefsKey::HIT_ERROR_BAR, isOn ? 1 : 0);
}

namespace {
// A stored level outside 0..1 (or not a number) was not written by us: it counts as absent.
float StoredLevel(std::string_view key) {
    const float v = Store().GetFloat(key, 1.0f);
    // NaN fails both comparisons and so ends up at 1 as well.
    return v >= 0.0f && v <= 1.0f ? v : 1.0f;
}
}  // namespace

float PlayerDataManager::GetMusicVolume() const {
    return StoredLevel(PlayerPrefsKey::MUSIC_VOLUME);
}
void PlayerDataManager::SetMusicVolume(float volume) {
    // Clamping matters on the way in: a stored -0.1 would be rejected by StoredLevel and come back
    // as full volume.
    Store().SetFloat(PlayerPrefsKey::MUSIC_VOLUME, Engine::Mathf::Clamp01(volume));
}
float PlayerDataManager::GetEffectsVolume() const {
    return StoredLevel(PlayerPrefsKey::EFFECTS_VOLUME);
}
void PlayerDataManager::SetEffectsVolume(float volume) {
    Store().SetFloat(PlayerPrefsKey::EFFECTS_VOLUME, Engine::Mathf::Clamp01(volume));
}
bool PlayerDataManager::GetSoundMuted() const {
    return Store().GetInt(PlayerPrefsKey::SOUND_MUTED, 0) == 1;
}
void PlayerDataManager::SetSoundMuted(bool muted) {
    Store().SetInt(PlayerPrefsKey::SOUND_MUTED, muted ? 1 : 0);
}

bool PlayerDataManager::GetTutorialGuideSeen() const {
    return Store().GetInt(PlayerPrefsKey::TUTORIAL_GUIDE_SEEN, 0) == 1;
}
void PlayerDataManager::SetTutorialGuideSeen() {
    Store().SetInt(PlayerPrefsKey::TUTORIAL_GUIDE_SEEN, 1);
}

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
    return Store().GetInt(SkinKey(Helper::DataTypeSkin, type, id), 0) != 0;
}
// Unlocking also equips the skin, replacing the one worn for that type.
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
    Store().SetInt(SkinKey(Helper::DataTypeSkin, type, id), 1);
    SetIdEquipSkin(type, id);
}
int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
    // -1 means that no skin has been equipped for this type yet.
    return Store().GetInt(fmt::format("{}{}", Helper::DataEquipSkin, TypeEquipmentName(type)), -1);
}
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
    Store().SetInt(fmt::format("{}{}", Helper::DataEquipSkin, TypeEquipmentName(type)), id);
}
int PlayerDataManager::GetVideoSkinCount(TypeEquipment type, int id) const {
    return Store().GetInt(SkinKey(Helper::DataNumberWatchVideo, type, id), 0);
}
void PlayerDataManager::SetVideoSkinCount(TypeEquipment type, int id, int number) {
    Store().SetInt(SkinKey(Helper::DataNumberWatchVideo, type, id), number);
}

bool PlayerDataManager::GetFreeSpin() const {
    return Store().GetInt("FreeSpin", 1) > 0;
}
void PlayerDataManager::SetFreeSpin(bool isFree) {
    Store().SetInt("FreeSpin", isFree ? 1 : 0);
}
int PlayerDataManager::GetNumberWatchDailyVideo() const {
    // Until a number is stored this follows numberSpinDaily; after that, changing the field no
    // longer affects the result.
    return Store().GetInt("NumberWatchDailyVideo", numberSpinDaily);
}
void PlayerDataManager::SetNumberWatchDailyVideo(int number) {
    Store().SetInt("NumberWatchDailyVideo", number);
}
int PlayerDataManager::GetNumberWatchVideoSpin() const {
    return Store().GetInt("NumberWatchVideoSpin", 0);
}
void PlayerDataManager::SetNumberWatchVideoSpin(int count) {
    Store().SetInt("NumberWatchVideoSpin", count);
}
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const {
    return Store().GetString("TimeSpinFreeWheel", Engine::DateText::NEVER);
}
void PlayerDataManager::SetTimeLoginSpinFreeWheel(const std::string& time) {
    Store().SetString("TimeSpinFreeWheel", time);
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() const {
    return Store().GetString("TimeLoginSpinVideo", Engine::DateText::NEVER);
}
void PlayerDataManager::SetTimeLoginSpinVideo(const std::string& time) {
    Store().SetString("TimeLoginSpinVideo", time);
}

int PlayerDataManager::GetNumberTakeIdleReward() const {
    return Store().GetInt("NumberTakeIdleReward", 1);
}
void PlayerDataManager::SetNumberTakeIdleReward(int time) {
    Store().SetInt("NumberTakeIdleReward", time);
}
// The first call stamps the current time and stores it, so waiting is measured from that call.
// This is local time, unlike the UTC day marker.
std::string PlayerDataManager::GetLastTimeTakeReward() {
    std::string text = Store().GetString("LastTimeTakeReward", "");
    if (text.empty()) {
        text = Write(Engine::WallClock::LocalNow());
        Store().SetString("LastTimeTakeReward", text);
    }
    return text;
}
void PlayerDataManager::SetLastTimeTakeReward(const std::string& time) {
    Store().SetString("LastTimeTakeReward", time);
}

// --- generated categories -------------------------------------------------------------

const Database::SongData* PlayerDataManager::SongFromDatabase(const std::string& id) const {
    DatabaseManager* db = DatabaseManager::Instance();
    return db ? db->GetSongData(id) : nullptr;
}

// The order matters: the starter songs must be owned before CreateHotAndNewSong may divide the
// catalogue into owned and not owned. All three steps finish before the one-frame wait.
Engine::Routine PlayerDataManager::Init() {
    CheckPlayFirstTime();
    CreateHotAndNewSong();
    CreateMashupSong();
    co_await Engine::NextFrame{};
}

void PlayerDataManager::CheckPlayFirstTime() {
    // The unlock repeats on each start until SetPlayFirstTime is called; repeating it only sets
    // IsOwned again.
    if (GetIsPlayingFirstTime()) return;
    for (const char* id : FIRST_TIME_SONGS) UnlockSongData(id);
}

void PlayerDataManager::CreateHotAndNewSong() {
    // Both lists start empty on each call, otherwise a rebuild would append the same songs twice.
    categoryHot = CategoryData(std::string(GameConfig::HOT_CATEGORY));
    categoryNew = CategoryData(std::string(GameConfig::NEW_CATEGORY));
    if (IsFirstLoginInNewDay()) {
        CreateHotAndNewSongWhenNewDay();
    } else {
        // Ids the catalogue no longer holds are skipped.
        HotAndNewSongData stored = GetHotAndNewSong();
        for (const std::string& id : stored.HotSongs)
            if (const auto* song = SongFromDatabase(id)) categoryHot->songs.push_back(song);
        for (const std::string& id : stored.NewSongs)
            if (const auto* song = SongFromDatabase(id)) categoryNew->songs.push_back(song);
    }
    categoryHotAndNew = CategoryData(std::string(GameConfig::HOT_AND_NEW_CATEGORY));
    categoryHotAndNew->songs = categoryHot->songs;
    categoryHotAndNew->songs.insert(categoryHotAndNew->songs.end(), categoryNew->songs.begin(),
                                    categoryNew->songs.end());
    TickSeededRandom random;
    // Only the combined list is shuffled, and its order is not saved: within a day the songs stay
    // the same while their order can change between builds.
    ShuffleByKeys(categoryHotAndNew->songs, random);
}

// Draws the day's pick. New takes unowned songs, Hot takes the unowned ones left over and then
// fills up with owned ones, so no song is in both lists. The ids are saved for later starts of the
// same day.
void PlayerDataManager::CreateHotAndNewSongWhenNewDay() {
    if (!categoryHot) categoryHot = CategoryData(std::string(GameConfig::HOT_CATEGORY));
    if (!categoryNew) categoryNew = CategoryData(std::string(GameConfig::NEW_CATEGORY));
    HotAndNewSongData data;
    std::vector<std::string> owned, notOwned;
    if (DatabaseManager* db = DatabaseManager::Instance()) {
        for (const auto& [id, song] : db->GetSongsDictionary()) {
            PlayerSongData record = GetSongData(id);
            (record.IsOwned ? owned : notOwned).push_back(id);
            // Clears the marks of the previous pick, writing only the records that carry one.
            if (record.IsHot || record.IsNew) {
                record.IsHot = false;
                record.IsNew = false;
                SetSongData(record.SongID, record);
            }
        }
    }
    TickSeededRandom random;
    ShuffleByKeys(notOwned, random);
    const size_t newCount = std::min<size_t>(notOwned.size(), GameConfig::NEW_CATEGORY_NUMBER);
    data.NewSongs.assign(notOwned.begin(), notOwned.begin() + newCount);
    // Starts where New stopped. If New held 3, Hot held 4 and 5 songs were unowned, New would take
    // indexes 0 to 2, Hot 3 and 4, and two owned songs would fill the rest.
    for (size_t i = GameConfig::NEW_CATEGORY_NUMBER;
         i < notOwned.size() && data.HotSongs.size() < size_t(GameConfig::HOT_CATEGORY_NUMBER); ++i)
        data.HotSongs.push_back(notOwned[i]);
    // Cannot wrap below zero, since the loop above stops at HOT_CATEGORY_NUMBER.
    const size_t n = GameConfig::HOT_CATEGORY_NUMBER - data.HotSongs.size();
    ShuffleByKeys(owned, random);
    for (size_t i = 0; i < owned.size() && i < n; ++i) data.HotSongs.push_back(owned[i]);
    SetHotAndNewSong(data);
    for (const std::string& id : data.HotSongs) {
        // Read again from the store, because the loop over the catalogue may have just rewritten
        // this record with its marks cleared.
        PlayerSongData record = GetSongData(id);
        record.IsHot = true;
        SetSongData(id, record);
        if (const auto* song = SongFromDatabase(id)) categoryHot->songs.push_back(song);
    }
    for (const std::string& id : data.NewSongs) {
        PlayerSongData record = GetSongData(id);
        record.IsNew = true;
        SetSongData(id, record);
        if (const auto* song = SongFromDatabase(id)) categoryNew->songs.push_back(song);
    }
}

// Creates the category without adding songs to it.
void PlayerDataManager::CreateMashupSong() {
    categoryMashup = CategoryData(std::string(GameConfig::MASHUP_CATEGORY));
}

// The reference points at the member itself, so a later CreateHotAndNewSong changes the list under
// whoever holds it. Building on demand may also use up the day marker.
const CategoryData& PlayerDataManager::GetHotAndNewSongCategory() {
    if (!categoryHotAndNew) CreateHotAndNewSong();
    return *categoryHotAndNew;
}
const CategoryData& PlayerDataManager::GetHotSongCategory() {
    if (!categoryHot) CreateHotAndNewSong();
    return *categoryHot;
}
const CategoryData& PlayerDataManager::GetNewSongCategory() {
    if (!categoryNew) CreateHotAndNewSong();
    return *categoryNew;
}
const CategoryData& PlayerDataManager::GetMashupCategory() {
    if (!categoryMashup) CreateMashupSong();
    return *categoryMashup;
}

}  // namespace Kestrel::Zik
