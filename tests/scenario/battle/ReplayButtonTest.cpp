// The result screens' "Replay": it watches the battle just played, judged as it was, through the
// lane buttons; then the same screen comes back, its reward still to collect once; the watch
// stores and pays nothing and the watcher's own presses do not reach the buttons; its pause screen
// starts it over or leaves it. A picture of the watch is kept in battle-shots/ for people to look
// at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/kestrel/BotPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIPause.h"
#include "game/gameplay/UIPointBar.h"
#include "game/gameplay/replay/ReplayLibrary.h"
#include "game/gameplay/replay/ReplayViewer.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "tests/scenario/battle/HeadlessBattle.h"

namespace {

using namespace Kestrel;
namespace fs = std::filesystem;

class ReplayButton : public ::testing::Test {
protected:
    void SetUp() override {
        data =
            fs::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) /
            ("replay-button-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        fs::create_directories(data);
        Scenes::SessionOptions options;
        options.assetsDir = KESTREL_SOURCE_DIR "/assets";
        options.dataDir = data;
        options.offscreenRenderer = true;
        session = std::make_unique<Scenes::GameSession>(options);
        session->Start();
        ASSERT_TRUE(session->RunUntil(
            [] {
                return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                       Zik::GameplayManager::Instance() && Zik::UIGameplayManager::Instance();
            },
            60));
        session->RunUntil(
            [&] {
                return session->Find("LoadingStartManager/LoadingScreen") == nullptr &&
                       !session->app().IsPaused();
            },
            60);
    }
    void TearDown() override { session.reset(); }

    static bool WinShown() { return UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown(); }
    static bool LoseShown() { return UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown(); }
    static Zik::GameplayManager& gm() { return *Zik::GameplayManager::Instance(); }
    static Zik::ReplayViewer& viewer() { return *Zik::ReplayViewer::Instance(); }

    // One battle with a bot, up to its result screen.
    void Battle(const std::string& song, App::BotPlayer::Kind kind) {
        Zik::GameManager::Instance()->Play(song, Database::Difficult::EASY, false);
        App::BotPlayer bot(session->app(), session->input(), kind, 7);
        ASSERT_TRUE(session->RunUntil(
            [&] {
                if (auto* ui = Zik::UIGameplayManager::Instance();
                    ui && ui->firstBattleGuide && ui->firstBattleGuide->IsShown())
                    session->Click("GuideCanvas/Card/Skip");
                return WinShown() || LoseShown();
            },
            300));
    }
    // Taps a result screen's button once it can be tapped.
    void Tap(const std::string& path) {
        session->RunSeconds(1.5);
        ASSERT_TRUE(session->Click(path)) << path;
    }
    size_t Kept() const { return Zik::ReplayLibrary(data / "replays").Last().size(); }

    fs::path data;
    std::unique_ptr<Scenes::GameSession> session;
};

TEST_F(ReplayButton, WinScreenReplayWatchesTheBattleAndComesBackWithTheRewardToCollect) {
    Battle("Tutorial", App::BotPlayer::Kind::Perfect);
    ASSERT_TRUE(WinShown());
    const int score = gm().Score();
    const int perfect = gm().Tally().Perfect();
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    const int gold = player->GetGold();
    const int played = player->GetSongData("Tutorial").PlayedAmount;
    ASSERT_EQ(Kept(), 1u);
    session->RunSeconds(3.0);  // the score bar has filled
    const int stars = UI::UiWin::Instance()->uiPointBar->LitStars();
    ASSERT_EQ(stars, 3);

    Tap("WinCanvas/Panel/Replay");
    ASSERT_TRUE(session->RunUntil([] { return gm().Watching() && gm().IsPlaying(); }, 30));
    EXPECT_FALSE(WinShown());
    // The watcher's own finger on a lane button does nothing to the watched battle.
    const Engine::Vector3 lane = gm().ControlButtons[0]->transform()->position();
    session->input().PointerDown(5, {lane.x, lane.y});
    session->RunFrame();
    session->input().PointerUp(5, {lane.x, lane.y});
    // The player's first notes, 16 s into the music, being hit again.
    session->RunSeconds(21.5);
    const fs::path shots = fs::path(KESTREL_BINARY_DIR) / "battle-shots";
    fs::create_directories(shots);
    EXPECT_TRUE(session->Screenshot((shots / "replay-watch.png").string()));

    ASSERT_TRUE(session->RunUntil([] { return WinShown() && !viewer().IsWatching(); }, 300));
    EXPECT_EQ(gm().Score(), score);
    EXPECT_EQ(gm().Tally().Perfect(), perfect);
    EXPECT_EQ(player->GetGold(), gold) << "a watch pays nothing";
    EXPECT_EQ(player->GetSongData("Tutorial").PlayedAmount, played) << "a watch is no play";
    EXPECT_EQ(Kept(), 1u) << "a watch is not kept";
    EXPECT_EQ(UI::UiWin::Instance()->uiPointBar->LitStars(), stars) << "the stars come back lit";

    Tap("WinCanvas/Panel/Collect");
    session->RunUntil([] { return !WinShown(); }, 30);
    EXPECT_EQ(player->GetGold(), gold + 50);
}

// The pause screen of a watch: Restart watches it again from its start, judged as before; Home
// leaves it for the win screen, whose reward is still to collect.
TEST_F(ReplayButton, PausedWatchRestartsFromItsStartOrGoesBackToTheWinScreen) {
    Battle("Tutorial", App::BotPlayer::Kind::Perfect);
    ASSERT_TRUE(WinShown());
    const int score = gm().Score();
    const int perfect = gm().Tally().Perfect();
    const int gold = Zik::PlayerDataManager::Instance()->GetGold();
    auto pause = [&](const char* button) {
        ASSERT_TRUE(session->Click("GameplayCanvas/HUD/Pause"));
        ASSERT_TRUE(Zik::UIGameplayManager::Instance()->uiPause->IsShown());
        ASSERT_TRUE(session->Click(std::string("GameplayCanvas/PauseScreen/Panel/") + button)) << button;
    };

    Tap("WinCanvas/Panel/Replay");
    ASSERT_TRUE(session->RunUntil([] { return gm().Watching() && gm().IsPlaying(); }, 30));
    // A full-screen advertisement pauses the application while it is up: a watch shows none.
    int fullScreenAds = 0;
    session->app().OnPauseChanged.Subscribe([&](bool paused) { fullScreenAds += paused; });
    session->RunSeconds(24.0);  // past the player's first notes
    ASSERT_GT(gm().Score(), 0);
    pause("Restart");
    ASSERT_TRUE(
        session->RunUntil([] { return gm().Watching() && gm().IsPlaying() && gm().Score() == 0; }, 60));
    ASSERT_TRUE(session->RunUntil([] { return WinShown() && !viewer().IsWatching(); }, 300));
    EXPECT_EQ(gm().Score(), score);
    EXPECT_EQ(gm().Tally().Perfect(), perfect);
    EXPECT_EQ(fullScreenAds, 0) << "restarting a watch shows no advertisement";

    Tap("WinCanvas/Panel/Replay");
    ASSERT_TRUE(session->RunUntil([] { return gm().Watching() && gm().IsPlaying(); }, 30));
    session->RunSeconds(3.0);
    pause("Home");
    ASSERT_TRUE(session->RunUntil([] { return WinShown() && !viewer().IsWatching(); }, 30));
    EXPECT_FALSE(gm().Watching());
    EXPECT_EQ(Kept(), 1u) << "a watch is not kept, restarted or left";
    Tap("WinCanvas/Panel/Collect");
    session->RunUntil([] { return !WinShown(); }, 30);
    EXPECT_EQ(Zik::PlayerDataManager::Instance()->GetGold(), gold + 50);
}

TEST_F(ReplayButton, LoseScreenReplayComesBackToTheLoseScreen) {
    Battle("Tolvane", App::BotPlayer::Kind::Idle);
    ASSERT_TRUE(LoseShown());
    const int score = gm().Score();
    const int misses = gm().Miss();
    Tap("LoseCanvas/Replay");
    ASSERT_TRUE(session->RunUntil([] { return gm().Watching(); }, 30));
    ASSERT_TRUE(session->RunUntil([] { return LoseShown() && !viewer().IsWatching(); }, 300));
    EXPECT_EQ(gm().Score(), score);
    EXPECT_EQ(gm().Miss(), misses);
    // Watched twice: the battle just played is still the one kept.
    Tap("LoseCanvas/Replay");
    ASSERT_TRUE(session->RunUntil([] { return LoseShown() && !viewer().IsWatching(); }, 300));
    EXPECT_EQ(gm().Score(), score);
    EXPECT_EQ(Kept(), 1u);
}

// The lose screen's Home and Replay sit over the lane buttons: a masher's presses as it opens
// start nothing. Presses in its first half second are ignored, later ones are taken; and the
// program's masher, whose presses land there in the frame of the loss, still gets Home.
TEST_F(ReplayButton, ResultButtonsTakeNoPressesInTheirFirstHalfSecond) {
    Battle("Tolvane", App::BotPlayer::Kind::Idle);
    ASSERT_TRUE(LoseShown());
    auto tapReplay = [&] {
        const Engine::RectTransform* r = session->Find("LoseCanvas/Replay")->rectTransform();
        session->Tap(r->WorldRect().Center());
    };
    tapReplay();
    session->RunSeconds(0.3);
    tapReplay();
    session->RunFrames(5);
    EXPECT_FALSE(viewer().IsWatching());
    EXPECT_TRUE(LoseShown());
    session->RunSeconds(0.3);
    tapReplay();
    EXPECT_TRUE(session->RunUntil([] { return viewer().IsWatching(); }, 5));

    const fs::path mashed = data / "mashed";
    const Testing::ProgramRun run = Testing::RunKestrel(
        "--headless --assets '" KESTREL_SOURCE_DIR "/assets' --data-dir '" + mashed.string() +
            "' --seed 7 --play 'Voltage Drift' --difficulty NORMAL --bot mash",
        (data / "mashed.err").string());
    const nlohmann::json r = Testing::LastJsonLine(run.out);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(r.value("result", ""), "lose") << r.value("error", "");
}

}  // namespace
