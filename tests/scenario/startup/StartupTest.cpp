/*
 * Boots the whole game headless and checks what a launch does: how long the loading screen holds,
 * what the day's first launch writes to the store, and that a play counts as soon as it begins.
 * Each test passes a store through Options into a GameSession, starts it and runs it until the
 * loading screen is gone. The test shares ownership of the store, so its contents outlive a
 * session and a second session on it acts as a relaunch. The wall clock has to be set before a
 * session starts, since the launch compares it with the stored day.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/flow/LoadingStartManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerRecords.h"

using namespace Kestrel;

namespace {
// Seconds from start until the loading screen is gone.
double SecondsUntilLoadingGone(Scenes::GameSession& session) {
    auto* loading = session.app().FindObjectOfType<LoadingStartManager>(true);
    EXPECT_NE(loading, nullptr);
    // The result is ignored: a screen that never leaves gives about 20 here, which fails the
    // caller's time check if it has one.
    session.RunUntil([&] { return loading && !loading->LoadingScreenShown(); }, 20);
    return Engine::Time::unscaledTimeAsDouble();
}

Scenes::SessionOptions Options(std::shared_ptr<Engine::KeyValueStore> store, float delay = 0) {
    Scenes::SessionOptions o;
    o.assetsDir = KESTREL_SOURCE_DIR "/assets";
    o.store = std::move(store);
    o.databaseExtraDelay = delay;
    return o;
}

struct StartupTest : ::testing::Test {
    void SetUp() override {
        // Nine in the morning on the 23rd makes the 24th the next midnight, the value the
        // first-day test expects in the store.
        Engine::WallClock::Set(Engine::DateTime(2026, 12, 23, 9, 0, 0, Engine::DateTimeKind::Utc));
    }
    void TearDown() override { Engine::WallClock::Reset(); }
};

TEST_F(StartupTest, LoadingScreenLeavesAfterFivePointTwoSecondsAndTheFirstDayIsDrawn) {
    auto store = std::make_shared<Engine::MemoryKeyValueStore>();
    Scenes::GameSession session(Options(store));
    session.Start();
    // 5.2 s of game time, held for the second the cold start's app-open advertisement is up.
    EXPECT_NEAR(SecondsUntilLoadingGone(session), 5.2 + 1.0, 0.05);
    for (const char* id : {"Tutorial", "Tolvane", "Brasquet"})
        EXPECT_TRUE(Zik::PlayerDataManager::Instance()->GetSongData(id).IsOwned) << id;
    EXPECT_EQ(store->GetString("Next_Day_Login"), "12/24/2026 12:00:00 AM");
    auto lists = Engine::JsonRecord::FromText<HotAndNewSongData>(store->GetString("Hot_New_Song"));
    // Must stop the test on failure, because the lines below dereference the result.
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->NewSongs.size(), 4u);
    EXPECT_EQ(lists->HotSongs.size(), 6u);
    for (auto& id : lists->NewSongs) EXPECT_TRUE(Zik::PlayerDataManager::Instance()->GetSongData(id).IsNew);
}

TEST_F(StartupTest, ALateDatabaseHoldsTheLoadingScreen) {
    Scenes::GameSession session(Options(std::make_shared<Engine::MemoryKeyValueStore>(), 8.0f));
    session.Start();
    // The 8 s delay outlasts the usual 5.2 s, so the database sets the time: 8.2 + 1.0 = 9.2 s.
    EXPECT_NEAR(SecondsUntilLoadingGone(session), 8.2 + 1.0,
                0.1);  // game time, held behind the advertisement
}

TEST_F(StartupTest, SameDayKeepsTheListsAndTheNextDayRedraws) {
    auto store = std::make_shared<Engine::MemoryKeyValueStore>();
    std::string first;
    {
        // The block destroys this session before the next one opens the same store.
        Scenes::GameSession session(Options(store));
        session.Start();
        SecondsUntilLoadingGone(session);
        first = store->GetString("Hot_New_Song");
    }
    {
        // 22:00 is still before the stored midnight of the 24th, so the lists must stay identical.
        Engine::WallClock::Set(Engine::DateTime(2026, 12, 23, 22, 0, 0, Engine::DateTimeKind::Utc));
        Scenes::GameSession session(Options(store));
        session.Start();
        SecondsUntilLoadingGone(session);
        EXPECT_EQ(store->GetString("Hot_New_Song"), first);
    }
    {
        // Five seconds past the stored midnight is enough for a redraw, and the stored date moves
        // on to the 25th.
        Engine::WallClock::Set(Engine::DateTime(2026, 12, 24, 0, 0, 5, Engine::DateTimeKind::Utc));
        Scenes::GameSession session(Options(store));
        session.Start();
        SecondsUntilLoadingGone(session);
        EXPECT_EQ(store->GetString("Next_Day_Login"), "12/25/2026 12:00:00 AM");
        EXPECT_NE(store->GetString("Hot_New_Song"),
                  first);  // 13 songs: the same draw is vanishingly unlikely
    }
}
}  // namespace

namespace {
TEST_F(StartupTest, APlayIsCountedAtOnceEvenWhenTheBattleIsLeft) {
    auto store = std::make_shared<Engine::MemoryKeyValueStore>();
    Scenes::GameSession session(Options(store));
    session.Start();
    SecondsUntilLoadingGone(session);
    auto* game = Zik::GameManager::Instance();
    ASSERT_NE(game, nullptr);
    game->Play("Tolvane", Database::Difficult::EASY, false);
    // Counted before the battle has even started, and stored.
    EXPECT_EQ(Zik::PlayerDataManager::Instance()->GetSongData("Tolvane").PlayedAmount, 1);
    // Looks at the stored text too, since the count in memory could be right without having been
    // saved.
    EXPECT_NE(store->GetString("Data_song_Tolvane").find("\"PlayedAmount\":1"), std::string::npos);
    session.RunSeconds(3);
    auto* gameplay = Zik::GameplayManager::Instance();
    ASSERT_NE(gameplay, nullptr);
    // Leaving midway must neither take the play back nor count it twice.
    gameplay->Stop();
    EXPECT_EQ(Zik::PlayerDataManager::Instance()->GetSongData("Tolvane").PlayedAmount, 1);
}
}  // namespace
