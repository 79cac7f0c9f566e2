/*
 * Checks the player store and the start-up of the content database against an in-memory key-value
 * store and a clock set by hand. Start builds both components on one object and fills the
 * catalogue; RunUntilReady then runs frames until the database reports ready, which takes in the
 * player's own start-up. Tests of plain settings, gold and dates skip that second step and call
 * the player directly. The installed store and the clock are shared through static calls, so each
 * test sets both up afresh, and tests move the clock to reach a new day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/DatabaseManager.h"
#include "game/player/PlayerDataManager.h"

using namespace Engine;
using namespace Kestrel;
using Kestrel::Zik::DatabaseManager;
using Kestrel::Zik::PlayerDataManager;

namespace {

// A content database of `count` songs in one category ("Tutorial", "Tolvane", "Brasquet" first),
// and a player store over a fresh in-memory key-value store.
struct PlayerFixture : ::testing::Test {
    Application app;
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    // Owns the songs, while categories and database hold raw pointers to them. Holding each by
    // unique_ptr keeps its address fixed when the vector grows.
    std::vector<std::unique_ptr<Database::SongData>> songs;
    DatabaseManager* db = nullptr;
    PlayerDataManager* player = nullptr;

    void SetUp() override {
        PlayerPrefs::Install(store);
        // An hour between local time and UTC makes the two midnights fall at different instants,
        // so day changes have to be tied to one of them.
        WallClock::SetLocalOffsetMinutes(60);
        WallClock::Set(DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Utc));
    }
    // The clock outlives the fixture, and a date left in place would leak into whichever test runs
    // next.
    void TearDown() override { WallClock::Reset(); }

    void Start(int songCount) {
        BuildScope scope;
        auto* go = GameObject::Create("Master");
        player = go->AddComponent<PlayerDataManager>();
        db = go->AddComponent<DatabaseManager>();
        // Inside the lambda the name store means the player component, not the fixture's key-value
        // store. The pointer is copied, so setting the fixture's member later would not affect it.
        db->startPlayer = [store = player] { return store->Init(); };  // as the master scene wires it
        Database::CategoryData category("Rising");
        const char* named[] = {"Tutorial", "Tolvane", "Brasquet"};
        for (int i = 0; i < songCount; ++i) {
            auto s = std::make_unique<Database::SongData>();
            // The three free songs take the first places and the rest are numbered by index:
            // Start(16) gives the three names and then Song3 to Song15.
            s->song = i < 3 ? named[i] : "Song" + std::to_string(i);
            // The raw pointer is taken before the move below, which hands over ownership but
            // leaves the song where it is.
            category.songs.push_back(s.get());
            songs.push_back(std::move(s));
        }
        // Added once the category is full, because push_back stores a copy and songs put into the
        // local one afterwards would be missing from it.
        db->songsData.categoriesInOrder.push_back(category);
    }
    void RunUntilReady() {
        // Ten frames at most, so a start-up that never finishes fails the test instead of hanging
        // it. The ASSERT ends this helper alone; the calling test carries on.
        for (int i = 0; i < 10 && !db->IsInitialzed; ++i) app.RunFrame();
        ASSERT_TRUE(db->IsInitialzed);
    }
    std::vector<std::string> Ids(const Database::CategoryData& c) {
        std::vector<std::string> ids;
        for (auto* s : c.songs) ids.push_back(s->song);
        return ids;
    }
};

TEST_F(PlayerFixture, FreshInstallReadsTheDefaults) {
    Start(0);
    // The default number of daily videos is taken from this field, so it is set before the first
    // read and comes back as the 4 below.
    player->numberSpinDaily = 4;
    EXPECT_EQ(player->GetGold(), 0);
    EXPECT_TRUE(player->GetSoundSetting());
    EXPECT_TRUE(player->GetMusicSetting());
    EXPECT_TRUE(player->GetVibrationSetting());
    EXPECT_EQ(player->GetAudioOffsetMs(), 0);
    EXPECT_EQ(player->GetVisualOffsetMs(), 0);
    EXPECT_TRUE(player->GetHitErrorBarOn());
    EXPECT_EQ(player->GetIdEquipSkin(TypeEquipment::Boy), -1);
    EXPECT_EQ(player->GetIdEquipSkin(TypeEquipment::Girl), -1);
    EXPECT_TRUE(player->GetFreeSpin());
    EXPECT_EQ(player->GetNumberWatchDailyVideo(), 4);
    EXPECT_EQ(player->GetNumberTakeIdleReward(), 1);
    EXPECT_FALSE(player->IsReceivedDailyReward());
    EXPECT_EQ(player->GetDailyRewardData().DayIndex, 1);
    // An unknown song reads as a blank record with its id filled in, and reading it must not
    // create a key.
    auto record = player->GetSongData("Nope");
    EXPECT_EQ(record.SongID, "Nope");
    EXPECT_FALSE(record.IsOwned);
    EXPECT_FALSE(store->HasKey("Data_song_Nope"));
    // Only the three keys that store their default at the first read are written.
    EXPECT_TRUE(store->HasKey("Data_Daily_Reward"));
}

TEST_F(PlayerFixture, RecordsAndKeysAreStoredExactly) {
    Start(0);
    player->UnlockSongData("Tutorial");
    // The whole text is compared, field order included, so adding, renaming or moving a field
    // fails here even if the record could still be read back.
    EXPECT_EQ(store->GetString("Data_song_Tutorial"),
              R"({"IsOwned":true,"ScoreEasy":0,"ScoreNormal":0,"ScoreHard":0,"PlayedAmount":0,"IsHot":false,)"
              R"("IsNew":false,"ScoreMaxEasy":0,"ScoreMaxNormal":0,"ScoreMaxHard":0,"SongID":"Tutorial"})");
    // Unlocking a skin also equips it: one call sets the unlock flag of skin 3 and makes 3 the
    // equipped id.
    player->SetUnlockSkin(TypeEquipment::Girl, 3);
    EXPECT_EQ(store->GetInt("DataTypeSkinGirl3"), 1);
    EXPECT_EQ(store->GetInt("DataEquipSkinGirl"), 3);
    player->SetVideoSkinCount(TypeEquipment::Boy, 2, 1);
    EXPECT_EQ(store->GetInt("DataNumberWatchVideoBoy2"), 1);
    // A stored 2 reads as true for FreeSpin but as false for SoundSetting, so the two flags cannot
    // share one conversion.
    store->SetInt("FreeSpin", 2);
    EXPECT_TRUE(player->GetFreeSpin());
    store->SetInt("SoundSetting", 2);
    EXPECT_FALSE(player->GetSoundSetting());
    player->SetAudioOffsetMs(-37);
    player->SetVisualOffsetMs(12);
    player->SetHitErrorBarOn(false);
    EXPECT_EQ(store->GetInt("AudioOffsetMs"), -37);
    EXPECT_EQ(store->GetInt("VisualOffsetMs"), 12);
    EXPECT_EQ(store->GetInt("HitErrorBar"), 0);
    // A damaged record counts as absent.
    store->SetString("Data_song_Broken", "{not json");
    EXPECT_EQ(player->GetSongData("Broken").SongID, "Broken");
    // A date that cannot be parsed counts as a new day instead of failing the login check.
    store->SetString("Next_Day_Login", "garbage");
    EXPECT_TRUE(player->IsFirstLoginInNewDay());
}

TEST_F(PlayerFixture, GoldComesInByEarningGoesOutOnlyWhenThereAndRaisesItsEventOnEveryChange) {
    Start(0);
    int calls = 0, seen = 0;
    // Gold is read back inside the handler, which shows that the new amount is already in place
    // when the event is raised.
    player->OnChangeGold.Subscribe([&] {
        ++calls;
        seen = player->GetGold();
    });
    player->SetGold(300);
    // Setting the same amount again still raises the event, hence two calls.
    player->SetGold(300);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(player->TrySpendGold(500));  // refused: nothing taken, no event
    // A negative price must be refused, or spending -5 would add 5 gold.
    EXPECT_FALSE(player->TrySpendGold(-5));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(player->TrySpendGold(300));
    EXPECT_EQ(seen, 0);
    player->EarnGold(0);   // refused
    player->EarnGold(-7);  // refused
    EXPECT_EQ(calls, 3);
    player->EarnGold(50);
    EXPECT_EQ(seen, 50);
    // 50 plus the largest int would overflow. The sum is held at the limit and still counts as a
    // change, which makes five calls: two sets, one spend and two earnings.
    player->EarnGold(std::numeric_limits<int>::max());  // stops at the largest int
    EXPECT_EQ(seen, std::numeric_limits<int>::max());
    EXPECT_EQ(calls, 5);
}

TEST_F(PlayerFixture, NewDayMarkerAndDailyRewardFollowUtcMidnights) {
    Start(0);
    // The check has a side effect: it stores the next UTC midnight, so asking again on the same
    // day answers false.
    EXPECT_TRUE(player->IsFirstLoginInNewDay());
    EXPECT_EQ(store->GetString("Next_Day_Login"), "12/24/2026 12:00:00 AM");
    player->SetNumberTakeIdleReward(5);
    EXPECT_FALSE(player->IsFirstLoginInNewDay());
    EXPECT_EQ(player->GetNumberTakeIdleReward(), 1);

    player->SetReceiveDailyReward();
    EXPECT_TRUE(player->IsReceivedDailyReward());
    EXPECT_EQ(player->GetDailyRewardData().DayIndex, 2);
    // One second past UTC midnight is enough for the reward to be open again.
    WallClock::Set(DateTime(2026, 12, 24, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_FALSE(player->IsReceivedDailyReward());
    // The setter does not ask whether today's reward was already taken, so five calls on one day
    // move the index from 2 to 7. The next call wraps it to 1.
    for (int i = 0; i < 5; ++i) player->SetReceiveDailyReward();
    EXPECT_EQ(player->GetDailyRewardData().DayIndex, 7);
    player->SetReceiveDailyReward();
    EXPECT_EQ(player->GetDailyRewardData().DayIndex, 1);
    EXPECT_EQ(*player->GetDailyRewardData().NextDayString, "12/25/2026 12:00:00 AM");
}

TEST_F(PlayerFixture, FirstStartOwnsTheFreeSongsAndDrawsTodaysLists) {
    Start(16);
    RunUntilReady();
    for (const char* id : {"Tutorial", "Tolvane", "Brasquet"})
        EXPECT_TRUE(player->GetSongData(id).IsOwned) << id;
    // Of the 16 songs 3 are owned, which leaves 13: four become new, and the six hot ones come
    // from the other nine.
    auto newIds = Ids(player->GetNewSongCategory());
    auto hotIds = Ids(player->GetHotSongCategory());
    ASSERT_EQ(newIds.size(), 4u);
    ASSERT_EQ(hotIds.size(), 6u);
    std::set<std::string> all(newIds.begin(), newIds.end());
    all.insert(hotIds.begin(), hotIds.end());
    // 4 + 6 distinct ids prove that no song is in both lists.
    EXPECT_EQ(all.size(), 10u);
    for (auto& id : newIds) EXPECT_TRUE(player->GetSongData(id).IsNew);
    for (auto& id : hotIds) {
        EXPECT_TRUE(player->GetSongData(id).IsHot);
        EXPECT_FALSE(player->GetSongData(id).IsOwned);  // 13 songs not owned: hot comes from them
    }
    EXPECT_EQ(player->GetHotAndNewSongCategory().songs.size(), 10u);
    EXPECT_EQ(player->GetHotAndNewSongCategory().category, "Hot & New");
    EXPECT_EQ(player->GetMashupCategory().category, "Everyone Sings it");
    EXPECT_TRUE(player->GetMashupCategory().songs.empty());
}

TEST_F(PlayerFixture, SameDayRebuildsTheStoredListsAndANewDayRedraws) {
    Start(16);
    RunUntilReady();
    auto stored = player->GetHotAndNewSong();
    // A catalogue change within the day: an unknown id is skipped.
    stored.HotSongs.push_back("Gone");
    player->SetHotAndNewSong(stored);
    player->CreateHotAndNewSong();
    auto hot = Ids(player->GetHotSongCategory());
    // The unknown id was appended last, so the expected list is the stored one without its final
    // entry, in the same order.
    EXPECT_EQ(std::vector<std::string>(stored.HotSongs.begin(), stored.HotSongs.end() - 1), hot);
    EXPECT_EQ(Ids(player->GetNewSongCategory()), stored.NewSongs);

    WallClock::Set(DateTime(2026, 12, 24, 0, 0, 5, DateTimeKind::Utc));
    player->CreateHotAndNewSong();
    // Counts over the whole catalogue, so a flag left on a song that was not drawn again pushes
    // the total above ten.
    int flagged = 0;
    for (auto& s : songs) {
        auto r = player->GetSongData(s->song);
        flagged += (r.IsHot || r.IsNew) ? 1 : 0;
    }
    EXPECT_EQ(flagged, 10);  // yesterday's flags were cleared before today's were set
}

TEST_F(PlayerFixture, ShortCataloguesGiveShorterLists) {
    Start(10);
    // 7 not owned (the three free songs are owned at start-up): NEW takes 4, HOT the other 3
    // followed by the 3 owned songs.
    RunUntilReady();
    EXPECT_EQ(Ids(player->GetNewSongCategory()).size(), 4u);
    auto hot = Ids(player->GetHotSongCategory());
    ASSERT_EQ(hot.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(player->GetSongData(hot[i]).IsOwned);
    for (int i = 3; i < 6; ++i) EXPECT_TRUE(player->GetSongData(hot[i]).IsOwned);

    for (auto& s : songs) player->UnlockSongData(s->song);
    // Without a new day the stored lists would just be rebuilt. Now that every song is owned, a
    // fresh draw finds nothing for the new list and fills the hot one from owned songs.
    WallClock::Set(DateTime(2026, 12, 24, 1, 0, 0, DateTimeKind::Utc));
    player->CreateHotAndNewSong();
    EXPECT_TRUE(player->GetNewSongCategory().songs.empty());
    EXPECT_EQ(player->GetHotSongCategory().songs.size(), 6u);
}

TEST_F(PlayerFixture, DatabaseReportsReadyOnlyAfterThePlayerStartUp) {
    Start(3);
    EXPECT_FALSE(db->IsInitialzed);
    // One frame is enough to fill the song dictionary but not to finish the player's start-up, so
    // lookups can work before the ready flag is set.
    app.RunFrame();
    EXPECT_EQ(db->GetSongsDictionary().size(), 3u);
    EXPECT_FALSE(db->IsInitialzed);
    RunUntilReady();
    EXPECT_EQ(db->GetSongData("Tolvane")->song, "Tolvane");
    // The generated category belongs to the player store; the database knows the authored ones.
    EXPECT_EQ(db->GetCategoryData("Hot & New"), nullptr);
    EXPECT_NE(db->GetCategoryData("Rising"), nullptr);
    // Capturing starts before the lookups, so their messages are caught. Both lookups answer null
    // and log the failure instead of stopping the game.
    LogCapture log;
    EXPECT_EQ(db->GetStageInfo("Tutorial"), nullptr);
    EXPECT_TRUE(log.Contains("[Dravik] Get Stage Info Error: Not found stage information: Tutorial"));
    EXPECT_EQ(db->GetRandomCharacterMashupInfo(), nullptr);
    EXPECT_TRUE(log.Contains("[Dravik] Error: Not found character mashup information"));
}
}  // namespace
