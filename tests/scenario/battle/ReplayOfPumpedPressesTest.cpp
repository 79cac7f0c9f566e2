// A window takes in its events before the battle's clock has moved for the frame, stamped with
// when they came, which can be after the frame's own stamp. Presses handled that way are kept in
// a replay that reads back and is judged again exactly as it was played: a bot made before the
// game starts presses at such moments (its turn in each frame comes before the clock's, as the
// window's event pump does), and the kept file, watched with `kestrel --headless --replay`, gives
// the same score, misses and ratings as the battle showed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/kestrel/BotPlayer.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/replay/ReplayFile.h"
#include "game/gameplay/replay/ReplayLibrary.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "tests/scenario/battle/HeadlessBattle.h"

namespace {

using namespace Kestrel;
namespace fs = std::filesystem;

struct Case {
    App::BotPlayer::Kind bot;
    const char* song;
    Database::Difficult difficulty;
};

TEST(ReplayOfPumpedPresses, PressesTakenBeforeTheClockMovesAreWatchedAsTheyWereJudged) {
    const Case cases[] = {
        {App::BotPlayer::Kind::Random, "Tutorial", Database::Difficult::HARD},  // spread, holds, strays
        {App::BotPlayer::Kind::Mash, "Tolvane", Database::Difficult::NORMAL},   // several a frame, a loss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(App::BotPlayer::Name(c.bot)) + " " + c.song);
        const fs::path data = fs::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) /
                              ("pumped-" + std::string(App::BotPlayer::Name(c.bot)));
        fs::remove_all(data);
        fs::create_directories(data);
        Scenes::SessionOptions options;
        options.assetsDir = KESTREL_SOURCE_DIR "/assets";
        options.dataDir = data;
        auto session = std::make_unique<Scenes::GameSession>(options);
        // Made before the scenes, the bot takes its turn in each frame before the battle's clock.
        auto bot = std::make_unique<App::BotPlayer>(session->app(), session->input(), c.bot, 11);
        session->Start();
        ASSERT_TRUE(session->RunUntil(
            [&] {
                return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                       Zik::GameManager::Instance() && session->LobbyShown() && !session->app().IsPaused();
            },
            120));
        Zik::GameManager::Instance()->Play(c.song, c.difficulty, false);
        auto ended = [] {
            return (UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown()) ||
                   (UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown());
        };
        ASSERT_TRUE(session->RunUntil(
            [&] {
                if (auto* ui = Zik::UIGameplayManager::Instance();
                    ui && ui->firstBattleGuide && ui->firstBattleGuide->IsShown())
                    session->Click("GuideCanvas/Card/Skip");
                return ended();
            },
            300));
        const Zik::GameplayManager& gm = *Zik::GameplayManager::Instance();
        const int score = gm.Score(), misses = gm.Miss();
        const BattleTally tally = gm.Tally();
        bot.reset();
        session.reset();

        const auto kept = Zik::ReplayLibrary(data / "replays").Last();
        ASSERT_EQ(kept.size(), 1u);
        const Zik::ReplayFile::Read read = Zik::ReplayFile::Load(kept.front());
        ASSERT_TRUE(read.replay) << read.error;
        ASSERT_GT(read.replay->presses.size(), 10u);
        // The file keeps the result the battle showed, the blow that lost it included.
        EXPECT_EQ(read.replay->score, score);
        EXPECT_EQ(read.replay->misses, misses);

        const Testing::ProgramRun watched =
            Testing::RunKestrel("--headless --assets '" KESTREL_SOURCE_DIR "/assets' --data-dir '" +
                                    (data / "watch").string() + "' --replay '" + kept.front().string() + "'",
                                (data / "watch.err").string());
        const nlohmann::json r = Testing::LastJsonLine(watched.out);
        ASSERT_TRUE(r.is_object()) << watched.out;
        EXPECT_EQ(r["score"], score);
        EXPECT_EQ(r["misses"], misses);
        EXPECT_EQ(r["notes"]["perfect"], tally.Perfect());
        EXPECT_EQ(r["notes"]["good"], tally.Good());
        EXPECT_EQ(r["notes"]["notBad"], tally.NotBad());
        EXPECT_EQ(r["notes"]["missed"], tally.Missed());
    }
}

}  // namespace
