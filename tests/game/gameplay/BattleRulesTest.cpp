// The battle's flow: start timeline, spawning, the bar and the loss, the closing wait and the
// win, pause, restart.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/gameplay/AudioAssistant.h"
#include "game/gameplay/UICountdown.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "game/gameplay/UIPause.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

using Database::Difficult;
using State = Zik::GameplayManager::BattleState;

// Drives a real session frame by frame: AddCustomSong registers a chart, gm().Play starts it by
// name, and RunUntil steps frames until a condition holds or its seconds run out. Where the result
// of RunUntil is not asserted, a timeout shows only through the expectations after it. The fixture
// owns the song, and TearDown destroys the session before the fixture's members go, so the song
// outlives the battle that plays it.
class BattleRules : public BattleFixture {
protected:
    // A song of the test's own: sections of (owner, notes), no audio, 60 s long.
    void AddCustomSong(std::vector<std::pair<bool, std::vector<Database::ChartNote>>> sections,
                       float speed = 2.0f, float lengthSeconds = 60) {
        custom = std::make_unique<Database::SongData>();
        custom->song = "Custom";
        // With no clip set, this length stands in for the music's, so it also decides when
        // spawning ends.
        custom->authoredLength = lengthSeconds;
        for (auto& [player, notes] : sections) {
            auto section = std::make_shared<Database::Notes>();
            section->playerSection = player;
            section->sectionData = notes;
            custom->dataEasy.notes.push_back(section);
        }
        // Only the easy chart is filled in, so a test has to play this song on EASY.
        custom->dataEasy.speed = speed;
        // The dictionary is handed a raw pointer, and ownership stays with custom. A second call
        // frees the song registered by the first.
        Zik::DatabaseManager::Instance()->songsDictionary.Add("Custom", custom.get());
    }
    // A win screen that does not exist counts as not shown.
    bool WinShown() { return UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown(); }
    std::unique_ptr<Database::SongData> custom;
};

TEST_F(BattleRules, StartTimelineMusicAtFiveSecondsSpawnerOneTravelTimeEarlier) {
    // Speed 2.6 gives a travel time of 0.9615 s, which fits neither hundredths nor frames, so the
    // rounding of the wait becomes visible. At 60 frames a second 4.04 s is 242.4 frames, hence a
    // start seen on frame 243.
    AddCustomSong({{true, {{10000, 0, 0}}}}, 2.6f);
    const double t0 = Engine::Time::timeAsDouble();
    gm().Play("Custom", Difficult::EASY, false);
    EXPECT_EQ(gm().Score(), 0);
    // Half of the bar, which is full at 50.
    EXPECT_EQ(gm().BattleHealth(), 25);
    session->RunUntil([&] { return gm().IsPlaying(); }, 10);
    // 5 - 2.5 / 2.6 = 4.0385, waited as 4.04 (the next frame boundary is 4.05).
    EXPECT_NEAR(Engine::Time::timeAsDouble() - t0, 4.05, 1e-6);
    // The overshoot of the first wait must not be carried into the second: another 0.96 s counted
    // from 4.05 would end at 5.01 and be seen at 5.0167.
    session->RunUntil([&] { return Zik::AudioAssistant::Instance()->IsMusicStarted(); }, 10);
    EXPECT_NEAR(Engine::Time::timeAsDouble() - t0, 5.0, 1e-6);
}

TEST_F(BattleRules, ChordsSpawnOnConsecutiveFramesAndHighLaneCodesSwapTheOwner) {
    // At speed 2 a note travels for 2.5 / 2 = 1.25 s, so the lane 2 note of the chord is still
    // listed when the one at 4000 ms joins it a second later. That is why the size can reach 2
    // below.
    AddCustomSong({{true, {{3000, 0, 0}, {3000, 1, 0}, {3000, 2, 0}}}, {false, {{4000, 6, 0}}}});
    gm().Play("Custom", Difficult::EASY, false);
    session->RunUntil([&] { return !gm().CurrentPlayerNotes[0].empty(); }, 10);
    // RunUntil stops on the frame that spawned lane 0's note, so the rest of the chord must still
    // be waiting even though it has the same chart time.
    EXPECT_TRUE(gm().CurrentPlayerNotes[1].empty());
    session->RunFrame();
    EXPECT_EQ(gm().CurrentPlayerNotes[1].size(), 1u);
    EXPECT_TRUE(gm().CurrentPlayerNotes[2].empty());
    session->RunFrame();
    EXPECT_EQ(gm().CurrentPlayerNotes[2].size(), 1u);
    // Lane code 6 in an opponent section: a player note in lane 2.
    session->RunUntil([&] { return gm().CurrentPlayerNotes[2].size() == 2; }, 3);
    EXPECT_TRUE(gm().CurrentEnemyNotes.empty());
    EXPECT_EQ(gm().CurrentPlayerNotes[2].back()->transform()->parent(), spawner().PlayerNoteContainer);
}

TEST_F(BattleRules, ChartOutlastingItsMusicStopsSpawningAtTheMusicLength) {
    // The music ends at 3000 ms, between the two notes, so the one at 3500 ms never comes due.
    AddCustomSong({{false, {{1000, 0, 0}, {3500, 1, 0}}}}, 2.0f, 3.0f);
    gm().Play("Custom", Difficult::EASY, false);
    session->RunUntil([&] { return gm().State() == State::Closing; }, 20);
    // noteIdx counts sections and sectionNoteIdx the notes within one: the spawner is still in the
    // first section, with its second note pending.
    EXPECT_EQ(spawner().noteIdx, 0);
    EXPECT_EQ(spawner().sectionNoteIdx, 1);
    // One frame of 16.7 ms is the most the timer may run past the end.
    EXPECT_NEAR(spawner().timer, 3000, 17);
}

TEST_F(BattleRules, ATrackMuchShorterThanItsSongLosesTheBattleAndNamesTheTrack) {
    // 1.9 s of music for a 60 s song, as a track cut short decodes: the battle used to end with
    // the music, as a win with nothing played.
    AddCustomSong({{true, {{1000, 0, 0}, {30000, 1, 0}}}}, 2.0f, 60.0f);
    // 83790 samples at 44100 a second are 1.9 s. AddCustomSong leaves the song without audio, so
    // the clip is attached here, before Play needs it.
    custom->clipSong = AudioTest::Clip("cut", AudioTest::Constant(44100 * 19 / 10, 0.1f));
    Engine::LogCapture log;
    gm().Play("Custom", Difficult::EASY, false);
    // Waiting for either outcome lets a wrong win fail the checks at once instead of running into
    // the timeout.
    session->RunUntil([&] { return gm().State() == State::Lost || gm().State() == State::Won; }, 20);
    EXPECT_EQ(gm().State(), State::Lost);
    EXPECT_FALSE(WinShown());
    EXPECT_EQ(
        log.Count("cut: the track lasts 1.9 s but the song is 60.0 s long; song \"Custom\" cannot be played"),
        1)
        << log.Text();
}

TEST_F(BattleRules, MashupChangesTheOpponentAtPlayerToOpponentBoundaries) {
    struct Case {
        std::vector<bool> owners;  // true: player; empty sections marked with a note count of 0
        std::vector<int> counts;
        bool mashup;
        int changes;
    };
    // Adjacent sections are compared, and the opponent's must have notes. In the fourth row the
    // empty player section still forms a boundary with the opponent after it, giving 1. In the
    // fifth the empty opponent section gives no change, and the section after it follows an
    // opponent, giving 0.
    const Case cases[] = {
        {{true, false, true, false}, {1, 1, 1, 1}, true, 2},  {{false, true}, {1, 1}, true, 0},
        {{true, false, true, false}, {1, 1, 1, 1}, false, 0}, {{true, true, false}, {1, 0, 1}, true, 1},
        {{true, false, false}, {1, 0, 1}, true, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<bool, std::vector<Database::ChartNote>>> sections;
        float t = 1000;
        for (size_t i = 0; i < c.owners.size(); ++i) {
            std::vector<Database::ChartNote> notes;
            // The time runs on across sections, so notes come at 1500, 2000, 2500 ms and so on, in
            // chart order whatever their owner.
            for (int n = 0; n < c.counts[i]; ++n) notes.push_back({t += 500, 0, 0});
            sections.push_back({c.owners[i], notes});
        }
        AddCustomSong(sections, 2.0f, 8.0f);
        // The previous round's song was freed when AddCustomSong replaced custom, so its entry
        // must not linger. Emptying the dictionary leaves the new song as the single entry.
        Zik::DatabaseManager::Instance()->songsDictionary.clear();
        Zik::DatabaseManager::Instance()->songsDictionary.Add("Custom", custom.get());
        gm().Play("Custom", Difficult::EASY, c.mashup);
        session->RunUntil([&] { return gm().State() == State::Closing; }, 20);
        EXPECT_EQ(spawner().mashupChanges, c.changes);
        // Ends this battle before the next round frees the song it was playing.
        gm().Stop();
    }
}

TEST_F(BattleRules, BarClampsAndTheLossComesAtOnceWithTheHudUpdatedAfter) {
    StartBattle();
    // 25 + 100 would be 125, and the bar stops at 50.
    gm().AddBattleHealth(100);
    EXPECT_EQ(gm().BattleHealth(), 50);
    const int score = gm().Score();
    // A perfect hit on a full bar still earns its 600 points, though the bar has no room for the
    // health.
    PlaceNote(0, 0);
    Tap(0);
    EXPECT_EQ(gm().BattleHealth(), 50);
    EXPECT_EQ(gm().Score(), score + 600);

    Engine::UI::Image* green = Zik::UIGameplayManager::Instance()->uiGameplayInfo->GreenBar;
    // Leaves 50 - 49 = 1 point, so that one miss is enough to lose.
    gm().AddBattleHealth(-49);
    // Stays at -1 if the lose screen is never opened, which the fill check below would catch.
    float fillWhenLoseOpened = -1;
    // Samples the bar at the moment the lose screen opens. It still reads 1 / 50 = 0.02 there,
    // because the loss is handled before the HUD is brought up to date, and it reaches 0 by the
    // time the tap returns.
    port->openUiLose = [&](const std::string&, Difficult) { fillWhenLoseOpened = green->fillAmount; };
    Tap(1);  // a miss takes the last point
    EXPECT_EQ(gm().State(), State::Lost);
    EXPECT_FLOAT_EQ(fillWhenLoseOpened, 0.02f);
    EXPECT_FLOAT_EQ(green->fillAmount, 0.0f);
    EXPECT_FALSE(gm().IsPlaying());
}

// The closing wait runs on the spawner; a battle that ends otherwise meanwhile is never won.
class ClosingWait : public BattleRules {
protected:
    // Brings the battle to its closing wait without playing the chart. The ASSERT returns from
    // this helper only, so the calling test carries on even when it fails.
    void StartClosing() {
        AddCustomSong({{true, {{500, 0, 0}}}}, 2.0f, 60);
        port->hasLobby = [] { return true; };
        gm().Play("Custom", Difficult::EASY, false);
        session->RunUntil([&] { return gm().IsPlaying(); }, 10);
        // With the notes cleared and noteIdx past the chart's single section, nothing is left to
        // spawn or judge, and the next frame begins the wait.
        gm().ClearCurrentNotes();
        spawner().noteIdx = 1;  // the chart is over
        session->RunFrame();
        ASSERT_EQ(gm().State(), State::Closing);
        closingStart = Engine::Time::timeAsDouble();
    }
    double closingStart = 0;
};

TEST_F(ClosingWait, EndsInAWinAfterTravelTimePlusThreeSecondsAndStoresOnlyHigherScores) {
    Engine::PlayerPrefs::Store();
    PlayerData::PlayerSongData record("Custom");
    record.ScoreEasy = 900;
    // The record has to be in place before the win, when the battle's score is compared with it.
    Zik::PlayerDataManager::Instance()->SetSongData("Custom", record);
    StartClosing();
    gm().AddScore(500);
    ASSERT_TRUE(session->RunUntil([&] { return WinShown(); }, 10));
    // 1.25 s is the travel time at speed 2 (2.5 / 2). The wait may end up to one frame late, hence
    // the tolerance.
    EXPECT_NEAR(Engine::Time::timeAsDouble() - closingStart, 1.25 + 3.0, 1.0 / 60 + 1e-6);
    // The 500 points of this battle are below the stored 900, so the record stays.
    EXPECT_EQ(Zik::PlayerDataManager::Instance()->GetSongData("Custom").ScoreEasy, 900);
}

TEST_F(ClosingWait, LossDuringTheWaitIsNeverWon) {
    StartClosing();
    // Takes the bar from 25 to the bottom, which loses the battle while the spawner is still
    // waiting.
    gm().AddBattleHealth(-50);
    // Six seconds outlast the 4.25 s wait, so a win that survived the loss would have appeared.
    session->RunSeconds(6);
    EXPECT_FALSE(WinShown());
    EXPECT_EQ(gm().State(), State::Lost);
    EXPECT_EQ(Zik::PlayerDataManager::Instance()->GetSongData("Custom").ScoreEasy, 0);
}

TEST_F(ClosingWait, RestartDuringTheWaitIsNeverWon) {
    StartClosing();
    gm().Restart();
    session->RunSeconds(6);
    EXPECT_FALSE(WinShown());
    // By now the new battle is under way, its spawner having started 3.75 s after the restart, so
    // the check rules out Won and names no other state.
    EXPECT_NE(gm().State(), State::Won);
}

TEST_F(ClosingWait, GoingHomeDuringTheWaitIsNeverWon) {
    StartClosing();
    Zik::UIGameplayManager::Instance()->GoHome(true, "inter_home_pause_game", nullptr, 0.5f);
    session->RunSeconds(6);
    EXPECT_FALSE(WinShown());
    EXPECT_EQ(gm().State(), State::Idle);
}

TEST_F(ClosingWait, PauseAndResumeDuringTheWaitWinsOnce) {
    StartClosing();
    gm().Pause();
    // Game time stands still here, so these two seconds do not shorten the wait.
    session->RunSeconds(2);
    gm().Resume();
    // Resuming must not put a closing battle back into play.
    EXPECT_FALSE(gm().IsPlaying());
    int wins = 0;
    port->openUiWin = [&](const std::string&, Difficult) { ++wins; };
    // Long enough for the rest of the wait, and for a second win to be counted if resuming had
    // started another wait beside the first.
    session->RunSeconds(8);
    EXPECT_EQ(wins, 1);
}

TEST_F(BattleRules, PauseFreezesNotesTicksAndTheClockAndResumeContinues) {
    StartBattle();
    // The hold would go on paying ticks and the other note would go on falling, so a pause that
    // missed either shows in the score or in the position.
    MusicNote* hold = PlaceNote(0, 0, 2000);
    MusicNote* falling = PlaceNote(1, 800);
    button(0).PressDown();
    session->RunFrames(10);
    gm().Pause();
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_FALSE(gm().IsPlaying());
    const float y = falling->LaneY();
    const int score = gm().Score();
    const double timer = spawner().timer;
    session->RunSeconds(3);
    // Compared exactly, since at time scale 0 not even a fraction of a frame's movement is
    // allowed.
    EXPECT_EQ(falling->LaneY(), y);
    EXPECT_EQ(gm().Score(), score);
    EXPECT_EQ(spawner().timer, timer);
    gm().Resume();
    session->RunFrames(10);
    EXPECT_LT(falling->LaneY(), y);
    // Ten frames are 0.167 s, longer than the 0.09 s between hold ticks, so at least one tick is
    // paid. The button was never released, so the hold must still be caught.
    EXPECT_GT(gm().Score(), score);
    EXPECT_TRUE(hold->hitedByPlayer);
}

TEST_F(BattleRules, RestartReenablesInputAndTheObjectsHiddenOnWin) {
    StartBattle();
    auto* ui = Zik::UIGameplayManager::Instance();
    // Puts the HUD into the state a win leaves, with input off and some objects hidden, which the
    // restart has to undo.
    ui->SetupWhenShowPopupWinLose(true);
    EXPECT_FALSE(ui->GameplayRaycasterEnabled());
    for (auto* go : ui->hiddenOnWin) EXPECT_FALSE(go->activeSelf());
    // No frame runs between this call and the checks, so input and objects must be restored before
    // the coroutine's first wait.
    ui->StartCoroutine(ui->IERestart(true, "inter_restart_pause_game", nullptr, 0.5f, 0.5f));
    EXPECT_TRUE(ui->GameplayRaycasterEnabled());
    for (auto* go : ui->hiddenOnWin) EXPECT_TRUE(go->activeSelf());
    // One second behind the loading overlay, plus however long the exit's interstitial stays up.
    EXPECT_TRUE(session->RunUntil([&] { return gm().State() == State::Starting; }, 5));
    EXPECT_EQ(gm().Score(), 0);
}

TEST_F(BattleRules, AnInterruptionPausesTheBattleAndTheResumeCountdownWaitsBehindIt) {
    StartBattle();
    auto& app = session->app();
    app.SetPaused(true);  // a full-screen advertisement or a minimised window
    EXPECT_EQ(gm().State(), Zik::GameplayManager::BattleState::Paused);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    // The end of the interruption does not resume the battle: the pause screen is up and the
    // player has to leave it.
    app.SetPaused(false);
    auto* ui = Zik::UIGameplayManager::Instance();
    ASSERT_TRUE(ui && ui->uiPause && ui->uiPause->IsShown());
    ui->uiPause->OnClickResume();  // as the player does: the resume countdown starts
    app.SetPaused(true);           // and the resume button's interstitial comes up
    // The countdown must hold while the application is paused, or the battle would run on unseen
    // behind the advertisement.
    session->RunSeconds(5);
    EXPECT_EQ(gm().State(), Zik::GameplayManager::BattleState::Paused);
    app.SetPaused(false);
    // Enough for the countdown to finish once the interruption is over.
    session->RunSeconds(3);
    EXPECT_EQ(gm().State(), Zik::GameplayManager::BattleState::Running);
}

// A restart behind a slow advertisement once counted down and played the song's first seconds
// unseen: the new battle starts only when the advertisement has gone.
TEST_F(BattleRules, ARestartBehindAnAdvertisementStartsTheBattleOnlyOnceItCloses) {
    StartBattle();
    auto& app = session->app();
    auto* ui = Zik::UIGameplayManager::Instance();
    ui->StartCoroutine(ui->IERestart(true, "inter_retry_end_game_lose", nullptr, 0.5f, 0.5f));
    app.BeginInterruption();  // the exit's interstitial, up for ten seconds
    session->RunSeconds(10);
    EXPECT_EQ(gm().State(), State::Idle);
    app.EndInterruption();
    // Taken on the unscaled clock, which does not depend on the game's time scale.
    const double closed = Engine::Time::unscaledTimeAsDouble();
    // One second of overlay plus three frames of margin.
    session->RunSeconds(1.05);
    EXPECT_EQ(gm().State(), State::Starting);
    // A second behind the loading overlay, then the countdown's five to the music.
    ASSERT_TRUE(session->RunUntil([] { return Zik::AudioAssistant::Instance()->IsMusicStarted(); }, 10));
    EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - closed, 6.0, 0.05);
}

}  // namespace
}  // namespace Kestrel::Testing
