/*
 * Tests the game's state machine together with the managers it drives. ChangeState moves between
 * lobby, in-game and end-game without registered transitions; each state's action raises Entered
 * and Exited, starts the level, or plays and stops the lobby music. Level and sound managers are
 * found through their static Instance, so a test creates those it needs before changing state. The
 * last test covers the level's own result, which is fixed by the first EndGame until a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SoundData.h"
#include "game/core/SoundManager.h"
#include "game/core/fsm/GameFSM.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelManager.h"

using namespace Kestrel;

namespace {

// Replaces the level start with a counter, so tests can tell how often the in-game state asked for
// one.
class TestLevel final : public LevelManager {
public:
    int starts = 0;
    void StartLevel() override { ++starts; }
};

// Members are initialized in the order of declaration, so the application exists before the
// GameManager object is created in it.
struct Fixture : ::testing::Test {
    Engine::Application app;
    GameManager* gm = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    std::vector<std::string> order;

    // Records enter and exit events of the three actions in one list, which shows their order
    // across states. Call it before the first ChangeState, or earlier events are missed. The
    // handlers keep a pointer to the fixture, which outlives a machine local to the test.
    void Watch(GameFSM& fsm) {
        auto watch = [this](FSM::KestrelFSMAction* a, std::string tag) {
            a->Entered.Subscribe([this, tag] { order.push_back(tag + ".enter"); });
            a->Exited.Subscribe([this, tag] { order.push_back(tag + ".exit"); });
        };
        watch(fsm.LobbyGameAction(), "lobby");
        watch(fsm.InGameAction(), "game");
        watch(fsm.EndGameAction(), "end");
    }
};

TEST_F(Fixture, BuildsThreeStatesWithTheirActionsAndNoTransitions) {
    GameFSM fsm(gm);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(fsm.Name(), "Game FSM");
    ASSERT_NE(fsm.LobbyGameState(), nullptr);
    EXPECT_EQ(fsm.LobbyGameState()->GetId(), 0);
    EXPECT_EQ(fsm.InGameState()->GetId(), 1);
    EXPECT_EQ(fsm.EndGameState()->GetId(), 2);
    // Revive and preparation have accessors but are not built, so callers must expect null from
    // them.
    EXPECT_EQ(fsm.ReviveGameState(), nullptr);
    EXPECT_EQ(fsm.PreparationState(), nullptr);
    EXPECT_EQ(fsm.ReviveGameAction(), nullptr);
    // Construction enters no state; the first ChangeState does.
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_EQ(fsm.InGameAction()->GameManager(), gm);
    EXPECT_EQ(fsm.InGameState()->GetActions(), (std::vector<Common::FSM::FSMAction*>{fsm.InGameAction()}));
    // Moves go through ChangeState, so no event from 0 to 2 leads anywhere by itself.
    for (auto* s : {fsm.LobbyGameState(), fsm.InGameState(), fsm.EndGameState()})
        for (int e = 0; e < 3; ++e) EXPECT_EQ(s->GetTransition(e), nullptr);
}

// Every move runs the old state's exit, then the new state's enter; the in-game state starts the
// level; an unknown value is recorded but changes nothing else.
TEST_F(Fixture, ChangeStateMovesInAnyOrderAndRejectsUnknownValues) {
    auto* level = Engine::GameObject::Create("Level")->AddComponent<TestLevel>();
    GameFSM fsm(gm);
    Watch(fsm);
    fsm.ChangeState(GameState::LOBBY);
    fsm.ChangeState(GameState::IN_GAME);
    fsm.ChangeState(GameState::END_GAME);
    // Going back from end-game is allowed and starts the level again, which makes two starts in
    // total.
    fsm.ChangeState(GameState::IN_GAME);
    EXPECT_EQ(order, (std::vector<std::string>{"lobby.enter", "lobby.exit", "game.enter", "game.exit",
                                               "end.enter", "end.exit", "game.enter"}));
    EXPECT_EQ(level->starts, 2);

    Engine::LogCapture log;
    order.clear();
    fsm.ChangeState(static_cast<GameState>(7));
    EXPECT_TRUE(log.Contains("7 has not been set up."));
    // From here the two getters disagree: the requested value reads 7, while the machine remains
    // in state 1, in-game. Neither exit nor enter runs.
    EXPECT_EQ(static_cast<int>(fsm.CurrentGameState()), 7);
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    EXPECT_TRUE(order.empty());
}

TEST_F(Fixture, InGameWithoutALevelManagerStillChangesState) {
    Engine::LogCapture log;
    GameFSM fsm(gm);
    // No LevelManager exists here, so there is no level to start, but both the machine and the
    // recorded value still move.
    fsm.ChangeState(GameState::IN_GAME);
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    EXPECT_EQ(fsm.CurrentGameState(), GameState::IN_GAME);
}

// The lobby state starts the lobby music; leaving it fades the music out and stops it.
TEST_F(Fixture, LobbyStatePlaysTheLobbyMusicWhileCurrent) {
    Engine::GameObject* go = Engine::GameObject::Create("SoundManager");
    auto* data = go->AddComponent<SoundData>();
    // One channel of 44100 samples at a rate of 44100 makes one second of sound.
    data->AudiosLobby.push_back(
        Engine::AudioClip::Create("lobby", std::vector<float>(44100, 0.1f), 1, 44100));
    auto* sound = go->AddComponent<SoundManager>();
    sound->soundData = data;
    sound->bgMusic = go->AddComponent<Engine::AudioSource>();
    sound->fxSound = go->AddComponent<Engine::AudioSource>();
    sound->SettingMusic(true);
    // The machine is only given the GameManager, so the sound manager has to be registered before
    // the lobby state can reach it.
    ASSERT_EQ(SoundManager::Instance(), sound);

    GameFSM fsm(gm);
    fsm.ChangeState(GameState::LOBBY);
    // The music starts within ChangeState itself, before any frame has run; only the fade needs
    // time.
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    EXPECT_EQ(sound->bgMusic->clip(), data->AudiosLobby[0]);
    app.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.0f);
    fsm.ChangeState(GameState::END_GAME);
    // Leaving the lobby starts a fade-out, so the stop is visible only after time has passed.
    app.RunSeconds(1.5);
    EXPECT_FALSE(sound->bgMusic->isPlaying());
}

TEST_F(Fixture, LevelKeepsItsFirstResultUntilReset) {
    auto* level = Engine::GameObject::Create("Level")->AddComponent<TestLevel>();
    EXPECT_EQ(LevelManager::Instance(), level);
    // Set before any frame has run, so NotDecided afterwards can only come from the level's setup.
    level->Result = LevelResult::Lose;
    app.RunFrame();  // first activation sets the level up, which resets the result
    EXPECT_EQ(level->Result, LevelResult::NotDecided);

    Engine::LogCapture log;
    level->EndGame(LevelResult::Win);
    // The first result wins: the later Lose is logged and dropped, and Win stays.
    level->EndGame(LevelResult::Lose);
    EXPECT_EQ(level->Result, LevelResult::Win);
    EXPECT_TRUE(
        log.Contains("Level has already ended with result $Win but another request for result $Lose is still "
                     "being sent!"));
    // The reset reopens the level, so the same Lose that was refused above is now accepted.
    level->ResetLevelState();
    level->EndGame(LevelResult::Lose);
    EXPECT_EQ(level->Result, LevelResult::Lose);

    // Immediate destruction needs no frame, so the instance must already be null on the next line.
    Engine::Object::DestroyImmediate(level->gameObject());
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

}  // namespace
