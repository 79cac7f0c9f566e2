#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/storage/DateText.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/PopupRateGame.h"
#include "game/lobby/LobbyIcon.h"
#include "game/lobby/UISetting.h"
#include "game/lobby/VolumeControl.h"
#include "game/services/KestrelAdManager.h"
#include "tests/game/lobby/LobbyFixture.h"

using namespace Kestrel;

namespace {

class LobbyScreenTest : public Testing::LobbyFixture {
protected:
    std::string GoldText() const { return lobby().txtGold->text(); }
    bool Badge(Engine::GameObject* badge) const { return badge && badge->activeSelf(); }
    static bool RateShown() {
        auto* prompt = UI::PopupRateGame::Instance();
        return prompt && prompt->gameObject()->activeSelf();
    }
};

TEST_F(LobbyScreenTest, GoldCountsUpAfterASecondDownAtOnceAndTheShopBadgeFollows2500) {
    StartGame();
    player().SetGold(2499);
    session->RunSeconds(1.5);
    EXPECT_EQ(GoldText(), "2499");
    EXPECT_FALSE(Badge(lobby().notiShop));

    player().EarnGold(1);
    EXPECT_TRUE(Badge(lobby().notiShop));  // at once
    session->RunSeconds(0.9);
    EXPECT_EQ(GoldText(), "2499");  // a gain waits a second
    session->RunSeconds(0.5);
    EXPECT_EQ(GoldText(), "2500");

    ASSERT_TRUE(player().TrySpendGold(500));
    EXPECT_FALSE(Badge(lobby().notiShop));
    session->RunSeconds(0.15);
    const int midway = std::stoi(GoldText());
    EXPECT_LT(midway, 2500);  // a spend counts down at once
    EXPECT_GT(midway, 2000);
    // A second spend within the count starts from what is shown; the number never jumps back up.
    ASSERT_TRUE(player().TrySpendGold(1000));
    int last = midway;
    for (int frame = 0; frame < 30; ++frame) {
        session->RunFrame();
        const int shown = std::stoi(GoldText());
        EXPECT_LE(shown, last);
        last = shown;
    }
    EXPECT_EQ(GoldText(), "1000");
    EXPECT_EQ(lobby().shownGold(), 1000);
}

TEST_F(LobbyScreenTest, BadgesForTheFreeSpinAndTheDailyReward) {
    StartGame();
    // Fresh install: the wheel has never turned for free and today's gift is waiting.
    EXPECT_TRUE(Badge(lobby().notiLuckyWheel));
    EXPECT_TRUE(Badge(lobby().notiDailyReward));
    const auto now = Engine::WallClock::LocalNow();
    player().SetTimeLoginSpinFreeWheel(Engine::DateText::Write(now));
    lobby().CheckNotiLuckyWheel();
    EXPECT_FALSE(Badge(lobby().notiLuckyWheel));
    player().SetTimeLoginSpinFreeWheel(Engine::DateText::Write(now.AddMinutes(-lobby().TimeFreeWaitRoll)));
    lobby().CheckNotiLuckyWheel();
    EXPECT_TRUE(Badge(lobby().notiLuckyWheel));  // exactly when the wait is over
    player().SetTimeLoginSpinFreeWheel("not a date");
    lobby().CheckNotiLuckyWheel();
    EXPECT_TRUE(Badge(lobby().notiLuckyWheel));  // unreadable counts as never

    player().SetReceiveDailyReward();
    lobby().CheckNotiDailyReward();
    EXPECT_FALSE(Badge(lobby().notiDailyReward));
}

TEST_F(LobbyScreenTest, TheLobbyInterstitialComesEvery31SecondsOnlyOnceASongWasStarted) {
    StartGame();
    ASSERT_TRUE(adsStarted());
    session->RunSeconds(40);
    EXPECT_EQ(CountEvent("inter_long_in_lobby"), 0);  // a new player never gets it

    player().SetPlayFirstTime();
    Engine::GameObject* root = lobby().gameObject();
    root->SetActive(false);
    root->SetActive(true);  // as after a battle
    session->RunSeconds(20.2);
    EXPECT_NEAR(lobby().secondsInLobby(), 20, 0.01f);
    root->SetActive(false);
    session->RunSeconds(5);
    root->SetActive(true);
    EXPECT_EQ(lobby().secondsInLobby(), 0);  // the count starts over
    session->RunSeconds(30.5);
    EXPECT_EQ(CountEvent("inter_long_in_lobby"), 0);
    session->RunSeconds(1.0);
    EXPECT_EQ(CountEvent("inter_long_in_lobby"), 1);  // on the 31st second
    session->RunSeconds(31.5 + 1.0);                  // the count stands still while the first one is up
    EXPECT_EQ(CountEvent("inter_long_in_lobby"), 2);
}

// The lobby's advertisement came every 31 s whatever the player was doing: in the settings, in
// the offset calibration (its taps broken), mid-spin on the wheel. Its seconds count only while
// the lobby itself is in front and left alone; calibration and key rebinding never show one.
TEST_F(LobbyScreenTest, TheLobbyInterstitialWaitsForALobbyInFrontAndLeftAlone) {
    StartGame();
    ASSERT_TRUE(adsStarted());
    player().SetPlayFirstTime();
    Engine::GameObject* root = lobby().gameObject();
    root->SetActive(false);
    root->SetActive(true);

    struct Case {
        const char* name;
        std::vector<std::string> open, close;
    };
    const std::vector<Case> cases = {
        {"settings", {"Lobby/TopBar/BtnSetting"}, {"Settings/Panel/BtnClose"}},
        {"offset calibration",
         {"Lobby/TopBar/BtnSetting", "Settings/Panel/BtnOffset"},
         {"Offset/Panel/BtnClose", "Settings/Panel/BtnClose"}},
        {"key rebinding",
         {"Lobby/TopBar/BtnSetting", "Settings/Panel/BtnKeys"},
         {"Keys/Panel/BtnClose", "Settings/Panel/BtnClose"}},
        {"lucky wheel", {"Lobby/Buttons/BtnLuckySpin"}, {"LuckyWheel/Panel/BtnClose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& path : c.open) ASSERT_TRUE(session->Click(path)) << path;
        session->RunSeconds(45);
        EXPECT_EQ(CountEvent("inter_long_in_lobby"), 0);
        EXPECT_EQ(lobby().secondsInLobby(), 0);
        for (const auto& path : c.close) ASSERT_TRUE(session->Click(path)) << path;
        session->RunSeconds(1.5);
        EXPECT_TRUE(lobby().IsInFront());
    }

    // A player at work in the lobby (a touch every 20 s, a key, a scroll) is never interrupted.
    const Engine::Vector2 emptySpot{540, 700};
    for (int i = 0; i < 3; ++i) {
        session->RunSeconds(20);
        session->Tap(emptySpot);
    }
    session->RunSeconds(20);
    session->input().KeyDown(Engine::Key::Space);
    session->input().KeyUp(Engine::Key::Space);
    session->RunSeconds(20);
    session->input().Wheel(1, emptySpot);
    session->RunSeconds(20);
    EXPECT_EQ(CountEvent("inter_long_in_lobby"), 0);
    // Left alone, it comes on the 31st second.
    session->RunSeconds(11.5);
    EXPECT_EQ(CountEvent("inter_long_in_lobby"), 1);

    // An interstitial asked for over the calibration is not shown.
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    ASSERT_TRUE(session->Click("Settings/Panel/BtnOffset"));
    const int shown = CountEvent("event_show_inter");
    KestrelAdManager::ShowInterstitial("inter_out_shop");
    session->RunSeconds(2);
    EXPECT_EQ(CountEvent("event_show_inter"), shown);
}

// The levels and the mute are stored and heard at once: a tap on a track, the steps, the switch,
// and the popup shows what is stored when it opens again.
TEST_F(LobbyScreenTest, SoundSettingsAreStoredAndAppliedAtOnce) {
    StartGame();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound && sound->bgMusic && sound->fxSound);
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    session->RunSeconds(0.5);  // the panel has popped in to full size
    UI::UISetting* settings = hub()->uiSetting;
    const Engine::Rect track = session->Find("Settings/Panel/Music/Track")->rectTransform()->WorldRect();
    ASSERT_TRUE(session->Tap({track.x + track.width * 0.25f, track.y + track.height / 2}));
    EXPECT_NEAR(player().GetMusicVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(store->GetFloat("MusicVolume"), 0.25f, 0.01f);
    session->RunSeconds(1.2);                                // past any fade-in of the lobby music
    EXPECT_NEAR(sound->bgMusic->volume(), 0.0625f, 0.005f);  // heard at the slider's square
    EXPECT_EQ(settings->musicVolume->valueText->text(), "25%");

    for (int i = 0; i < 12; ++i) ASSERT_TRUE(session->Click("Settings/Panel/Effects/BtnDown"));
    EXPECT_EQ(player().GetEffectsVolume(), 0.0f);  // steps stop at 0
    EXPECT_EQ(sound->fxSound->volume(), 0.0f);
    ASSERT_TRUE(session->Click("Settings/Panel/Effects/BtnUp"));
    EXPECT_NEAR(player().GetEffectsVolume(), 0.1f, 1e-4f);
    EXPECT_NEAR(sound->fxSound->volume(), 0.01f, 1e-4f);

    ASSERT_TRUE(session->Click("Settings/Panel/Sound/BtnSound"));  // mute
    EXPECT_TRUE(player().GetSoundMuted());
    EXPECT_EQ(store->GetInt("SoundMuted"), 1);
    EXPECT_TRUE(sound->bgMusic->mute());
    EXPECT_TRUE(sound->fxSound->mute());
    EXPECT_EQ(settings->btnSoundImg->kind, UI::Lobby::LobbyIcon::Kind::SwitchOff);
    ASSERT_TRUE(session->Click("Settings/Panel/Sound/BtnSound"));  // and back, to the stored levels
    EXPECT_FALSE(sound->bgMusic->mute());
    EXPECT_NEAR(sound->bgMusic->volume(), 0.0625f, 0.005f);

    settings->OnBackPressed();
    store->SetFloat("MusicVolume", 7.0f);  // not ours: counts as absent
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    EXPECT_EQ(settings->musicVolume->Value(), 1.0f);
    EXPECT_NEAR(settings->effectsVolume->Value(), 0.1f, 1e-4f);
}

TEST_F(LobbyScreenTest, SettingsToggleVibrationAndLeadToTheRatePrompt) {
    StartGame();
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    UI::UISetting* settings = hub()->uiSetting;
    ASSERT_TRUE(settings->IsShow());
    EXPECT_EQ(settings->btnVibrationImg->kind, UI::Lobby::LobbyIcon::Kind::SwitchOn);
    ASSERT_TRUE(session->Click("Settings/Panel/Vibration/BtnVibration"));
    EXPECT_FALSE(player().GetVibrationSetting());
    EXPECT_EQ(store->GetInt("Vibration_Setting"), 0);
    EXPECT_EQ(settings->btnVibrationImg->kind, UI::Lobby::LobbyIcon::Kind::SwitchOff);
    ASSERT_TRUE(session->Click("Settings/Panel/Vibration/BtnVibration"));
    EXPECT_TRUE(player().GetVibrationSetting());
    EXPECT_EQ(settings->btnVibrationImg->kind, UI::Lobby::LobbyIcon::Kind::SwitchOn);

    ASSERT_TRUE(session->Click("Settings/Panel/BtnRateUs"));
    EXPECT_FALSE(settings->IsShow());
    ASSERT_NE(UI::PopupRateGame::Instance(), nullptr);
    EXPECT_TRUE(RateShown());
    session->RunSeconds(1.1);  // the prompt ignores a close in its first second
    UI::PopupRateGame::Instance()->Hide();
    EXPECT_FALSE(RateShown());
    EXPECT_FALSE(settings->IsShow());  // closing the prompt leads back to the lobby
    // The rate button opens the prompt every time.
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    ASSERT_TRUE(session->Click("Settings/Panel/BtnRateUs"));
    EXPECT_TRUE(RateShown());
    session->RunSeconds(1.1);
    UI::PopupRateGame::Instance()->Hide();
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    ASSERT_TRUE(session->Click("Settings/Panel/BtnClose"));
    EXPECT_FALSE(settings->IsShow());
}

TEST_F(LobbyScreenTest, TheGoldHackExistsOnlyWithDevelopmentControls) {
    StartGame();
    EXPECT_EQ(session->Find("Lobby/TopBar/BtnHack1000"), nullptr);
    session.reset();
    store = std::make_shared<Engine::MemoryKeyValueStore>();
    StartGame(true);
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnHack1000"));
    EXPECT_EQ(player().GetGold(), 10000);
    session->RunSeconds(1.5);
    EXPECT_EQ(lobby().txtGold->text(), "10000");
    EXPECT_TRUE(Badge(lobby().notiShop));
}

}  // namespace
