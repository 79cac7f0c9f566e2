// The battle's moments as a player sees them, drawn by the software renderer: the countdown, a
// hold in mid-battle, the pause screen, the win and the lose screen. The pictures are kept in
// the build directory (battle-shots/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/TouchScreen.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/AnimatorParameters.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIGameplayStage.h"
#include "game/gameplay/UIPause.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"

namespace {

using namespace Kestrel;

class BattleScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Scenes::SessionOptions options;
        options.assetsDir = KESTREL_SOURCE_DIR "/assets";
        options.offscreenRenderer = true;
        session = std::make_unique<Scenes::GameSession>(options);
        if (!session->renderer()) GTEST_SKIP() << "no offscreen renderer here";
        session->Start();
        ASSERT_TRUE(session->RunUntil(
            [] {
                return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                       Zik::GameplayManager::Instance();
            },
            60));
        session->RunUntil([&] { return session->Find("LoadingStartManager/LoadingScreen") == nullptr; }, 30);
        std::filesystem::create_directories(dir);
    }
    std::string Shot(const std::string& name) { return (dir / (name + ".png")).string(); }
    Zik::GameplayManager& gm() { return *Zik::GameplayManager::Instance(); }
    std::filesystem::path dir = std::filesystem::path(KESTREL_BINARY_DIR) / "battle-shots";
    std::unique_ptr<Scenes::GameSession> session;
};

TEST_F(BattleScreens, CountdownHoldPauseAndResults) {
    Zik::GameManager::Instance()->Play("Tolvane", Database::Difficult::NORMAL, false);
    session->RunSeconds(1.5 + 2.2);
    EXPECT_TRUE(session->Screenshot(Shot("countdown")));

    // Mid-battle: hit every note as it arrives and hold the first hold in view.
    MusicNote* held = nullptr;
    auto play = [&] {
        for (int lane = 0; lane < 4; ++lane) {
            ButtonPress* b = gm().ControlButtons[size_t(lane)];
            for (auto& ref : gm().CurrentPlayerNotes[size_t(lane)]) {
                MusicNote* n = ref.Get();
                if (!n || n->hitedByPlayer || n->LaneY() - b->LaneY() > 10) continue;
                b->PressDown();
                if (n->hitedByPlayer && n->lengthAlive > 0 && !held)
                    held = n;
                else
                    b->PressUp();
                break;
            }
        }
    };
    session->RunUntil(
        [&] {
            play();
            return held && held->sizeBobus.y < held->lengthAlive * 0.6f;
        },
        90);
    EXPECT_TRUE(session->Screenshot(Shot("mid-battle")));

    session->Click("GameplayCanvas/HUD/Pause");
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_TRUE(Zik::UIGameplayManager::Instance()->uiPause->IsShown());
    EXPECT_TRUE(session->Screenshot(Shot("paused")));

    // To the end of the song with everything hit.
    session->Click("GameplayCanvas/PauseScreen/Panel/Resume");
    session->RunUntil(
        [&] {
            play();
            if (held && !held->isActiveAndEnabled()) {
                for (auto* b : gm().ControlButtons) b->PressUp();
                held = nullptr;
            }
            return UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown();
        },
        200);
    session->RunSeconds(2.0);
    EXPECT_TRUE(session->Screenshot(Shot("win")));
    session->Click("WinCanvas/Panel/Collect");
    session->RunSeconds(0.6);
    EXPECT_TRUE(session->Screenshot(Shot("coin-fly")));
    session->RunSeconds(3);

    // Lost in a bought skin: the lose screen's boy wears it, and stays down after the drop.
    Zik::PlayerDataManager::Instance()->SetUnlockSkin(TypeEquipment::Boy, 3);
    Zik::GameManager::Instance()->Play("Tolvane", Database::Difficult::NORMAL, false);
    ASSERT_TRUE(
        session->RunUntil([] { return UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown(); }, 120));
    session->RunSeconds(4.0);
    EXPECT_TRUE(session->Screenshot(Shot("lose")));
    Engine::SkeletonView* boy = UI::UiLose::Instance()->boyDieSkeletonView;
    ASSERT_TRUE(boy->skeleton() && boy->skeleton()->skin());
    EXPECT_EQ(boy->skeleton()->skin()->name(), "winter");
    Engine::TrackEntry* pose = boy->AnimationState()->GetCurrent(0);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->animation()->name, Constant::AnimatorParameters::MIC_DROP);
}

// The first Tutorial: the guide's cards hold the battle, a lane key pressed while reading costs
// nothing, Skip starts the countdown, and the guide never comes back.
TEST_F(BattleScreens, FirstBattleGuideShowsOnceAndHoldsTheBattleUntilSkipped) {
    Zik::GameManager::Instance()->Play("Tutorial", Database::Difficult::EASY, false);
    UIFirstBattleGuide* guide = Zik::UIGameplayManager::Instance()->firstBattleGuide;
    ASSERT_TRUE(session->RunUntil([guide] { return guide->IsShown(); }, 10));
    session->RunSeconds(1.0);
    EXPECT_TRUE(session->Screenshot(Shot("guide-lanes")));
    session->input().KeyDown(Engine::Key::F);
    session->RunFrames(2);
    session->input().KeyUp(Engine::Key::F);
    session->RunSeconds(4.0);
    EXPECT_EQ(gm().Miss(), 0);
    EXPECT_EQ(gm().BattleHealth(), Utils::GameConfig::BATTLE_HEALTH);
    EXPECT_FALSE(gm().IsPlaying());  // six seconds in and the countdown has not run
    ASSERT_TRUE(session->Click("GuideCanvas/Card/Next"));
    EXPECT_TRUE(session->Screenshot(Shot("guide-hold")));
    ASSERT_TRUE(session->Click("GuideCanvas/Card/Skip"));
    EXPECT_FALSE(guide->IsShown());
    EXPECT_EQ(Engine::PlayerPrefs::Store().GetInt("TutorialGuideSeen"), 1);
    ASSERT_TRUE(session->RunUntil([&] { return gm().IsPlaying(); }, 8));

    gm().Restart();
    session->RunFrames(3);
    EXPECT_FALSE(guide->IsShown());
    ASSERT_TRUE(session->RunUntil([&] { return gm().IsPlaying(); }, 8));
}

// On a phone the guide's lane labels name taps, where a desktop names each lane's keys.
TEST_F(BattleScreens, FirstBattleGuideNamesKeysOnADesktopAndTapsOnATouchScreen) {
    Zik::GameManager::Instance()->Play("Tutorial", Database::Difficult::EASY, false);
    UIFirstBattleGuide* guide = Zik::UIGameplayManager::Instance()->firstBattleGuide;
    ASSERT_TRUE(session->RunUntil([guide] { return guide->IsShown(); }, 10));
    EXPECT_NE(guide->laneKeyLabels[0]->text(), UIFirstBattleGuide::TEXT_TAP);
    Engine::TouchScreen::SetOverride(true);
    guide->Next();  // each card writes the labels again
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ(guide->laneKeyLabels[size_t(lane)]->text(), UIFirstBattleGuide::TEXT_TAP)
            << "lane " << lane;
    Engine::TouchScreen::SetOverride(std::nullopt);
}

// The widest opponent at the height of its left lean, for a person to look at: all of him on screen.
TEST_F(BattleScreens, OpponentLeaningLeft) {
    Zik::GameManager::Instance()->Play("Brasquet", Database::Difficult::NORMAL, false);
    ASSERT_TRUE(session->RunUntil([&] { return gm().IsPlaying(); }, 10));
    Zik::UIGameplayManager::Instance()->uiGameplayStage->OnEnemySongAction(0, 0);
    session->RunSeconds(0.25);
    EXPECT_TRUE(session->Screenshot(Shot("opponent-lean")));
}

}  // namespace
