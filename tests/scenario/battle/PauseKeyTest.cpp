// The ways a desktop player pauses a battle besides the pause button: Escape presses it in a
// running battle and presses Resume on the pause screen (nothing in the countdown), and another
// window taking the focus pauses the battle as minimising does.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIPause.h"

namespace {

using namespace Kestrel;
using Battle = Zik::GameplayManager::BattleState;

class PauseKey : public ::testing::Test {
protected:
    void SetUp() override {
        Scenes::SessionOptions options;
        options.assetsDir = KESTREL_SOURCE_DIR "/assets";
        session = std::make_unique<Scenes::GameSession>(options);
        session->Start();
        ASSERT_TRUE(session->RunUntil(
            [] {
                return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                       Zik::GameplayManager::Instance();
            },
            60));
        session->RunUntil([&] { return session->Find("LoadingStartManager/LoadingScreen") == nullptr; }, 30);
        Zik::GameManager::Instance()->Play("Tolvane", Database::Difficult::NORMAL, false);
        ASSERT_TRUE(session->RunUntil([&] { return State() == Battle::Starting; }, 10));
    }
    Battle State() const { return Zik::GameplayManager::Instance()->State(); }
    bool PauseShown() const { return Zik::UIGameplayManager::Instance()->uiPause->IsShown(); }
    // The pause button takes taps once the music has started.
    bool Pausable() const {
        return State() == Battle::Running &&
               Zik::UIGameplayManager::Instance()->pauseButton->IsInteractable();
    }
    void Escape() {
        session->input().KeyDown(Engine::Key::Escape);
        session->RunFrame();
        session->input().KeyUp(Engine::Key::Escape);
        session->RunFrame();
    }
    std::unique_ptr<Scenes::GameSession> session;
};

TEST_F(PauseKey, EscapePausesARunningBattleAndResumesItFromThePauseScreen) {
    Escape();  // in the countdown, where the pause button takes no tap either: nothing
    EXPECT_FALSE(PauseShown());
    ASSERT_TRUE(session->RunUntil([&] { return Pausable(); }, 20));
    session->RunSeconds(1);

    Escape();
    EXPECT_EQ(State(), Battle::Paused);
    EXPECT_TRUE(PauseShown());
    session->RunSeconds(1);
    Escape();
    EXPECT_FALSE(PauseShown()) << "Escape did not press Resume";
    EXPECT_TRUE(session->RunUntil([&] { return Pausable(); }, 20)) << "the battle did not go on";
}

TEST_F(PauseKey, LosingTheFocusPausesARunningBattle) {
    ASSERT_TRUE(session->RunUntil([&] { return Pausable(); }, 20));
    session->RunSeconds(1);
    session->app().SetFocus(false);
    session->RunFrame();
    EXPECT_EQ(State(), Battle::Paused);
    EXPECT_TRUE(PauseShown());
    // Coming back leaves it on its pause screen, for the player to resume.
    session->app().SetFocus(true);
    session->RunSeconds(1);
    EXPECT_EQ(State(), Battle::Paused);
    EXPECT_TRUE(PauseShown());
}

}  // namespace
