// Practice from a song row, as a player does it: the set-up opened by the row's Practice button,
// a later section of the Tutorial's HARD chart at 0.75x, played by the perfect bot on the real
// lane buttons. The notes meet the stretched music, nothing is stored or reported, no
// advertisement is asked for, and the player comes back to the set-up. A looped section comes
// round until the player leaves; misses lose a run only when he chose so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/ui/Text.h"
#include "game/gameplay/AudioAssistant.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/SpawnNoteManager.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/lobby/UIPractice.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "tests/game/lobby/LobbyFixture.h"

// The bot lives with the program (app/kestrel); built in here so the practice is played on the
// lane buttons a player touches.
#include "app/kestrel/BotPlayer.cpp"

using namespace Kestrel;
using Database::Difficult;

namespace {

class PracticeScenarioTest : public Testing::LobbyFixture {
protected:
    // Found while it is up, kept for when it is not (a hidden screen is not found by path).
    UI::UIPractice* setup() {
        if (!practiceSetup)
            if (Engine::GameObject* go = session->Find("Practice"))
                practiceSetup = go->GetComponent<UI::UIPractice>();
        return practiceSetup;
    }
    UI::UIPractice* practiceSetup = nullptr;
    Zik::GameplayManager& gm() const { return *Zik::GameplayManager::Instance(); }
    bool Click(const std::string& path, int times = 1) {
        for (int i = 0; i < times; ++i) {
            if (!session->Click("Practice/Panel/" + path)) return false;
            session->RunFrame();
        }
        return true;
    }
    // The Tutorial's row on HARD, its Practice button tapped: the set-up is up.
    void OpenSetup() {
        ASSERT_TRUE(ClickRow("Tutorial", "BtnNextDiff"));
        ASSERT_TRUE(ClickRow("Tutorial", "BtnNextDiff"));
        ASSERT_TRUE(ClickRow("Tutorial", "BtnPractice"));
        session->RunSeconds(0.5);
        ASSERT_TRUE(setup() && Shown(setup()));
    }
    // Watches the battle's end of practice.
    void Watch() {
        watch = gm().OnPracticeOver.Subscribe([this](bool won) { over = won; });
    }
    void TearDown() override {
        if (Zik::GameplayManager::Instance() && watch >= 0) gm().OnPracticeOver.Unsubscribe(watch);
        LobbyFixture::TearDown();
    }
    std::optional<bool> over;
    int watch = -1;
};

TEST_F(PracticeScenarioTest, ALaterSectionAtThreeQuartersMeetsItsMusicAndLeavesNoTrace) {
    StartGame();
    OpenSetup();
    ASSERT_TRUE(Click("Section/BtnMore"));
    ASSERT_TRUE(Click("Rate/BtnLess", 5));
    const Zik::PracticeOptions chosen = setup()->Options();
    EXPECT_EQ(chosen.section, 1);
    EXPECT_EQ(chosen.rate, 0.75);
    EXPECT_FALSE(chosen.missesCanLose);
    EXPECT_FALSE(chosen.loopSection);
    EXPECT_EQ(setup()->textRate->text(), "0.75x");
    const Zik::PracticeSection section = setup()->Sections()[1];

    const auto entries = store->Entries();
    const auto events = Events();
    // What is stored and reported by the moment the run is over, before the way home.
    std::vector<Engine::KeyValueStore::Entry> entriesAtEnd;
    std::vector<std::string> eventsAtEnd;
    Watch();
    const int atEnd = gm().OnPracticeOver.Subscribe([&](bool) {
        entriesAtEnd = store->Entries();
        eventsAtEnd = Events();
    });
    ASSERT_TRUE(Click("BtnStart"));
    App::BotPlayer bot(session->app(), session->input(), App::BotPlayer::Kind::Perfect, 1);
    ASSERT_TRUE(session->RunUntil([&] { return gm().Practice() != nullptr; }, 5));
    // The stretched music and the song clock, every frame it plays: one song second is 4/3 of
    // the track's, and the clock stands where the music is.
    double worstMs = 0;
    bool paused = false, bannerUp = false;
    const double frameMs = 1000.0 / 60.0;
    ASSERT_TRUE(session->RunUntil(
        [&] {
            paused = paused || session->app().IsPaused();
            bannerUp = bannerUp || (!over && !KestrelAdManager::BannerSuspended());
            double track = 0;
            if (Zik::AudioAssistant::Instance()->MusicPosition(track))
                worstMs = std::max(worstMs, std::fabs(track * 0.75 - gm().MusicTime()) * 1000.0);
            return over.has_value();
        },
        200));
    EXPECT_TRUE(*over) << "played through";
    EXPECT_LE(worstMs, frameMs * 0.75) << "the music runs with the clock at the rate";
    EXPECT_FALSE(paused) << "no advertisement covered the run";
    EXPECT_FALSE(bannerUp) << "no banner under it";
    gm().OnPracticeOver.Unsubscribe(atEnd);
    // The battle is stopped by now, so revenue reports it held would have gone out.
    EXPECT_EQ(entriesAtEnd, entries) << "nothing stored: no play counted, no score, no gold";
    EXPECT_EQ(eventsAtEnd, events) << "nothing reported and no advertisement asked for";

    // Every note from the section on, perfect, and each crossed the line at its time in the music.
    const Database::Song& chart = Zik::DatabaseManager::Instance()->GetSongData("Tutorial")->dataHard;
    int fromSection = 0;
    for (size_t i = size_t(section.firstChartSection); i < chart.notes.size(); ++i)
        for (const auto& n : chart.notes[i]->sectionData)
            fromSection += chart.notes[i]->playerSection != (n.pos >= 4);
    const BattleTally& tally = gm().Tally();
    EXPECT_EQ(tally.ChartNotes(), fromSection);
    EXPECT_EQ(tally.Perfect(), fromSection);
    EXPECT_EQ(gm().Miss(), 0);
    ASSERT_EQ(gm().NoteTimingErrorsMs().size(), size_t(fromSection));
    for (float e : gm().NoteTimingErrorsMs()) EXPECT_LE(std::fabs(e), frameMs);

    // Back to the set-up, which says how it went; not a result screen.
    ASSERT_TRUE(session->RunUntil([&] { return Shown(setup()); }, 5));
    EXPECT_FALSE(UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown());
    EXPECT_NE(setup()->textLastRun->text().find("Played through"), std::string::npos)
        << setup()->textLastRun->text();
    // The way home asked for no interstitial, and the banner is back.
    EXPECT_FALSE(paused || session->app().IsPaused());
    EXPECT_FALSE(KestrelAdManager::BannerSuspended());
    const PlayerData::PlayerSongData record = player().GetSongData("Tutorial");
    EXPECT_EQ(record.PlayedAmount, 0);
    EXPECT_EQ(record.ScoreHard, 0);
}

TEST_F(PracticeScenarioTest, ALoopedSectionComesRoundUntilThePlayerLeaves) {
    StartGame();
    OpenSetup();
    ASSERT_TRUE(Click("Section/BtnMore", 2));
    ASSERT_TRUE(Click("Loop/BtnLoop"));
    ASSERT_TRUE(setup()->Options().loopSection);
    const Zik::PracticeSection section = setup()->Sections()[2];
    const auto events = Events();
    Watch();
    ASSERT_TRUE(Click("BtnStart"));
    App::BotPlayer bot(session->app(), session->input(), App::BotPlayer::Kind::Perfect, 1);
    // Two more times round; each time only the section's notes, all hit.
    ASSERT_TRUE(session->RunUntil([&] { return gm().Practice() && gm().Practice()->repetitions == 2; }, 120));
    EXPECT_EQ(gm().Tally().ChartNotes(), gm().Tally().Perfect() + gm().Tally().Unplayed());
    ASSERT_TRUE(session->RunUntil([&] { return gm().IsPlaying(); }, 10));
    EXPECT_EQ(gm().spawnNoteManager->endSection, section.endChartSection);
    EXPECT_FALSE(over.has_value());

    // Leaving from the pause screen: home, no advertisement, and it does not come round again.
    ASSERT_TRUE(session->RunUntil([] { return Zik::AudioAssistant::Instance()->IsMusicStarted(); }, 10));
    session->RunSeconds(0.5);
    // The HUD counts down to where the section comes round, not to the song's end (in its whole
    // seconds, which start one above the music's length and step at each music second).
    const std::string timer = Zik::UIGameplayManager::Instance()->uiGameplayInfo->textTime->text();
    const int shownLeft = std::stoi(timer.substr(0, 2)) * 60 + std::stoi(timer.substr(3, 2));
    const double left = section.endSeconds - gm().MusicTime();
    EXPECT_GE(shownLeft, left) << timer;
    EXPECT_LE(shownLeft, left + 3) << timer;
    ASSERT_TRUE(session->Click("GameplayCanvas/HUD/Pause"));
    session->RunSeconds(0.5);
    ASSERT_TRUE(session->Click("GameplayCanvas/PauseScreen/Panel/Home"));
    ASSERT_TRUE(session->RunUntil([&] { return Shown(&lobby()); }, 10));
    session->RunSeconds(section.endSeconds - section.startSeconds + 10);
    EXPECT_EQ(gm().State(), Zik::GameplayManager::BattleState::Idle);
    EXPECT_EQ(gm().Practice(), nullptr);
    EXPECT_FALSE(KestrelAdManager::BannerSuspended()) << "the banner is back in the lobby";
    EXPECT_EQ(Events(), events);
}

TEST_F(PracticeScenarioTest, MissesLoseOnlyWhenChosenAndALossOpensNoLoseScreen) {
    StartGame();
    OpenSetup();
    Watch();
    for (bool missesCanLose : {false, true}) {
        SCOPED_TRACE(missesCanLose);
        over.reset();
        if (setup()->Options().missesCanLose != missesCanLose) {
            ASSERT_TRUE(Click("MissesLose/BtnMissesLose"));
        }
        ASSERT_TRUE(Click("BtnStart"));
        // Nobody presses: every note is missed.
        ASSERT_TRUE(session->RunUntil([&] { return over.has_value(); }, 200));
        EXPECT_EQ(*over, !missesCanLose);
        EXPECT_EQ(gm().BattleHealth() == 0, true);
        EXPECT_FALSE(UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown());
        EXPECT_NE(setup()->textLastRun->text().find(missesCanLose ? "Lost" : "Played through"),
                  std::string::npos);
        // Back on the set-up once the loading overlay has gone.
        ASSERT_TRUE(session->RunUntil([&] { return Shown(setup()) && !hub()->loadingActive(); }, 5));
    }
}

// Pictures for a person to look at: KESTREL_PRACTICE_SHOTS=DIR writes the set-up and a practice
// battle there.
TEST_F(PracticeScenarioTest, Screenshots) {
    const char* out = std::getenv("KESTREL_PRACTICE_SHOTS");
    if (!out || !*out)
        GTEST_SKIP() << "set KESTREL_PRACTICE_SHOTS to a directory to write the practice's pictures";
    const std::filesystem::path dir(out);
    std::filesystem::create_directories(dir);
    StartGame(false, true);
    ASSERT_NE(session->renderer(), nullptr) << "no offscreen renderer";
    session->RunSeconds(1.0);
    EXPECT_TRUE(session->Screenshot((dir / "practice_song_rows.png").string()));
    OpenSetup();
    ASSERT_TRUE(Click("Section/BtnMore", 3));
    ASSERT_TRUE(Click("Rate/BtnLess", 5));
    ASSERT_TRUE(Click("Loop/BtnLoop"));
    session->RunSeconds(0.5);
    EXPECT_TRUE(session->Screenshot((dir / "practice_setup.png").string()));
    ASSERT_TRUE(Click("BtnStart"));
    App::BotPlayer bot(session->app(), session->input(), App::BotPlayer::Kind::Perfect, 1);
    ASSERT_TRUE(session->RunUntil([&] { return Zik::AudioAssistant::Instance()->IsMusicStarted(); }, 60));
    // The boy's answer in the section, its notes on the way down.
    const Zik::PracticeSection& section = setup()->Sections()[3];
    ASSERT_TRUE(session->RunUntil([&] { return gm().MusicTime() >= section.firstNoteSeconds + 5.5; }, 30));
    EXPECT_TRUE(session->Screenshot((dir / "practice_battle.png").string()));
}

}  // namespace
