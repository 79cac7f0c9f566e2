#pragma once
// A whole game session (real scenes, in-memory store) with a battle started, for the rules of
// the battle: notes can be placed by hand at a distance from the button line.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "game/content/DatabaseManager.h"
#include "game/core/SimplePool.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/flow/UIController.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/SpawnNoteManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AppOpenAdManager.h"
#include "tests/game/gameplay/ObservedBattlePort.h"

namespace Kestrel::Testing {

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scenes::SessionOptions options;
        options.assetsDir = KESTREL_SOURCE_DIR "/assets";
        Configure(options);
        session = std::make_unique<Scenes::GameSession>(options);
        session->Start();
        ASSERT_TRUE(session->RunUntil(
            [] {
                return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                       Zik::GameplayManager::Instance() && Zik::UIGameplayManager::Instance();
            },
            60));
        // The cold start's app-open advertisement holds game time while it is up: the tests
        // start once it has come and gone.
        AppOpenAdManager* appOpen = AppOpenAdManager::Instance();
        ASSERT_TRUE(session->RunUntil([appOpen] { return appOpen->isShowingAd(); }, 60));
        ASSERT_TRUE(
            session->RunUntil([&] { return !appOpen->isShowingAd() && !session->app().IsPaused(); }, 60));
        port = std::make_unique<ObservedBattlePort>();
    }
    void TearDown() override {
        port.reset();
        session.reset();
    }

    // Lets a test change the session, e.g. its frame clock.
    virtual void Configure(Scenes::SessionOptions&) {}

    Zik::GameplayManager& gm() { return *Zik::GameplayManager::Instance(); }
    SpawnNoteManager& spawner() { return *gm().spawnNoteManager; }
    ButtonPress& button(int lane) { return *gm().ControlButtons[size_t(lane)]; }

    // Starts a battle and runs until the spawner has started (before the chart's first note).
    void StartBattle(const std::string& song = "Tutorial",
                     Database::Difficult diff = Database::Difficult::EASY) {
        // These rules are about the battle, not the Tutorial's first-run guide.
        if (Zik::PlayerDataManager::Instance()) Zik::PlayerDataManager::Instance()->SetTutorialGuideSeen();
        gm().Play(song, diff, false);
        ASSERT_TRUE(session->RunUntil([this] { return gm().IsPlaying(); }, 10));
    }

    // A player note `above` lane units above the button line (negative: below it).
    MusicNote* PlaceNote(int lane, float above, float lengthMs = 0, bool player = true) {
        MusicNote* note = SimplePool::Spawn<MusicNote>(spawner().NoteTemplate, true);
        note->transform()->SetParent(player ? spawner().PlayerNoteContainer : spawner().EnemyNoteContainer,
                                     false);
        note->battle = &gm();
        note->SetActive(lane, lengthMs, gm().SpeedDefault * gm().SongDiffData()->speed, player);
        note->SetLaneY(button(lane).LaneY() + above);
        if (player)
            gm().CurrentPlayerNotes[size_t(lane)].emplace_back(note);
        else
            gm().CurrentEnemyNotes.emplace_back(note);
        return note;
    }

    // The battle on screen as GameManager.Play leaves it (lobby hidden, gameplay camera on), so
    // pointers and lane keys reach the lane buttons.
    void ShowBattleScreen() {
        if (Zik::GameManager* game = Zik::GameManager::Instance(); game && game->uiController)
            game->uiController->SetDisableWhenPlayGame(false);
        gm().SetupCameraInGame(true);
    }

    void Tap(int lane) {
        button(lane).PressDown();
        button(lane).PressUp();
    }

    std::unique_ptr<Scenes::GameSession> session;
    std::unique_ptr<ObservedBattlePort> port;  // installed over the session's own
};

}  // namespace Kestrel::Testing
