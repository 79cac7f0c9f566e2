// Vibration of hits and hold ticks under the setting; the win screen's rate-prompt counting, and
// its two rewards: collect (plain, with the exit's interstitial) and multiply (by the needle).
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/platform/Vibration.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/gameplay/UIPointBar.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerRecords.h"
#include "game/results/ForceBar.h"
#include "game/results/UiWin.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

using Database::Difficult;
using Key = PlayerData::PlayerPrefsKey;

std::vector<int64_t> Vibrations() {
    std::vector<int64_t> out;
    for (const auto& r : Engine::VibrationService::Requests()) out.push_back(r.milliseconds);
    return out;
}

class Vibration : public BattleFixture {};

TEST_F(Vibration, HitsAndHoldTicksVibrateOnlyWithTheSettingOn) {
    StartBattle();
    Zik::PlayerDataManager::Instance()->SetVibrationSetting(true);
    Engine::VibrationService::ClearRequests();
    PlaceNote(0, 0);
    Tap(0);
    EXPECT_EQ(Vibrations(), std::vector<int64_t>{55});

    // A hold: 55 at the press, then 40 for every tick while held (one each 0.09 s).
    Engine::VibrationService::ClearRequests();
    PlaceNote(1, 0, 2000);
    button(1).PressDown();
    session->RunSeconds(0.5);
    button(1).PressUp();
    const std::vector<int64_t> hold = Vibrations();
    ASSERT_GE(hold.size(), 5u);
    EXPECT_EQ(hold.front(), 55);
    EXPECT_EQ(hold.size(), 6u);  // ticks at 0.09, 0.18, ... 0.45 s
    for (size_t i = 1; i < hold.size(); ++i) EXPECT_EQ(hold[i], 40) << i;

    // A press that finds no note vibrates nothing; with the setting off nothing vibrates at all.
    Engine::VibrationService::ClearRequests();
    Tap(2);
    EXPECT_TRUE(Vibrations().empty());
    Zik::PlayerDataManager::Instance()->SetVibrationSetting(false);
    PlaceNote(3, 0);
    Tap(3);
    PlaceNote(0, 0, 2000);
    button(0).PressDown();
    session->RunSeconds(0.3);
    button(0).PressUp();
    EXPECT_TRUE(Vibrations().empty());
}

class WinScreen : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        port->showInterstitial = [this](const std::string& p) { interstitials.push_back(p); };
        port->showRatePopup = [this] { ++ratePrompts; };
        port->remoteInt = [this](const std::string& key, int d) {
            return key == "config_show_rate_gamee" && remoteShowRate ? *remoteShowRate : d;
        };
    }
    UI::UiWin& win() { return *UI::UiWin::Instance(); }
    void Win() {
        win().Show(true, true);
        win().Init("Tutorial", Difficult::EASY);
        session->RunSeconds(0.6);  // past the rate prompt's half-second wait
    }
    int Stored(std::string_view key) { return Engine::PlayerPrefs::Store().GetInt(std::string(key), -1); }
    int Gold() { return Zik::PlayerDataManager::Instance()->GetGold(); }

    std::vector<std::string> interstitials;
    int ratePrompts = 0;
    std::optional<int> remoteShowRate;
};

// The score rides the fill; wherever it stops (a best on a star, or the whole bar) no star covers
// a digit of a five-digit score.
TEST_F(WinScreen, TheScoreIsNeverUnderAStar) {
    UIPointBar* bar = win().uiPointBar;
    win().Show(true, true);
    for (float share : {0.25f, 0.5f, 0.7f, 0.72f, 1.0f}) {
        bar->Init(int(share * 40000), 40000, Difficult::EASY);
        session->RunSeconds(0.6 + share / bar->progessStartSpeed + 0.2);
        bar->textPoint->SetText("44250");
        const Engine::Rect digits = bar->textPoint->rectTransform()->WorldRect();
        for (int k = 0; k < 3; ++k) {
            for (Engine::RectTransform* star :
                 {bar->starTransform[size_t(k)]->GetChild(0)->gameObject()->rectTransform(),
                  bar->starImage[size_t(k)]->rectTransform()}) {
                const Engine::Rect r = star->WorldRect();
                const bool apart = r.x + r.width <= digits.x || digits.x + digits.width <= r.x ||
                                   r.y + r.height <= digits.y || digits.y + digits.height <= r.y;
                EXPECT_TRUE(apart) << "star " << k + 1 << " over the score at " << share;
            }
        }
    }
}

TEST_F(WinScreen, TheThirdWinOpensTheRatePromptOnceAndLaterWinsKeepCounting) {
    struct Step {
        int counter;
        int isShown;
        int prompts;
    };
    // Wins 1 and 2 count; the third opens the prompt (the counter stays); the fourth counts on.
    const Step steps[] = {{1, -1, 0}, {2, -1, 0}, {2, 1, 1}, {3, 1, 1}};
    for (const Step& s : steps) {
        Win();
        EXPECT_EQ(Stored(Key::NUMBER_WIN_SHOW_RATE), s.counter);
        EXPECT_EQ(Stored(Key::IS_SHOW_RATE), s.isShown);
        EXPECT_EQ(ratePrompts, s.prompts);
        win().Show(false, false);
    }
}

TEST_F(WinScreen, TheScoreBarLightsTheStarsItsFillPassesAndNoneItOnlyReaches) {
    win().Show(true, true);
    ASSERT_NE(win().uiPointBar, nullptr);
    struct Row {
        int point;
        Difficult diff;
        int stars;
    };
    // NORMAL's thresholds are 0.35, 0.65, 0.85: 0.66 lights two, 0.65 itself only one. The fill
    // reads its time from the clock, so 39 frames are exactly the 0.65 s that reach the second.
    const Row rows[] = {{60, Difficult::NORMAL, 1}, {65, Difficult::NORMAL, 1}, {66, Difficult::NORMAL, 2},
                        {85, Difficult::NORMAL, 2}, {86, Difficult::NORMAL, 3}, {50, Difficult::EASY, 1},
                        {51, Difficult::EASY, 2}};
    for (const Row& row : rows) {
        win().uiPointBar->Init(row.point, 100, row.diff);
        session->RunSeconds(2);
        EXPECT_EQ(win().uiPointBar->LitStars(), row.stars) << row.point << " of 100";
        win().uiPointBar->gameObject()->SetActive(false);
        win().uiPointBar->gameObject()->SetActive(true);
    }
}

TEST_F(WinScreen, RateWaitsHalfASecondAndARemoteZeroOpensItOnTheFirstWin) {
    remoteShowRate = 0;
    win().Show(true, true);
    win().Init("Tutorial", Difficult::EASY);
    EXPECT_EQ(Stored(Key::IS_SHOW_RATE), 1);
    session->RunSeconds(0.45);
    EXPECT_EQ(ratePrompts, 0);
    session->RunSeconds(0.1);
    EXPECT_EQ(ratePrompts, 1);
}

TEST_F(WinScreen, CollectPaysFiftyAndLeavesWithTheInterstitial) {
    Win();
    const int before = Gold();
    win().OnClickCollect();
    EXPECT_EQ(Gold(), before + 50);
    session->RunSeconds(0.9);
    EXPECT_TRUE(interstitials.empty());  // the exit starts a second after the press
    session->RunSeconds(0.2);
    EXPECT_EQ(interstitials, std::vector<std::string>{"inter_collect_end_game_win"});
    session->RunSeconds(1.0);
    EXPECT_FALSE(win().IsShown());
}

TEST_F(WinScreen, MultiplyPaysTheNeedlesValueAndLeavesWithoutAnInterstitial) {
    // The rewarded request goes out; the advertisement then pays with 1.
    std::function<void(int)> pay;
    std::string placement;
    port->showAdsReward = [&](std::function<void(int)> onRewarded, const std::string& p, bool) {
        pay = std::move(onRewarded);
        placement = p;
        return true;
    };
    Win();
    UI::ForceBar& bar = *win().forceBar;
    win().OnClickMultiply();
    ASSERT_TRUE(pay);
    EXPECT_EQ(placement, "reward_x3_end_game_win");
    EXPECT_TRUE(bar.IsRunning());  // the needle swings on while the advertisement plays

    const int before = Gold();
    session->RunFrame();
    bar.handle->SetLocalEulerAngles({0, 0, 150});  // 135 to 180 degrees: sector 4, x5
    pay(1);
    EXPECT_FALSE(bar.IsRunning());
    EXPECT_EQ(bar.GetValue(), 5);
    EXPECT_EQ(Gold(), before + 250);
    EXPECT_FALSE(win().btnX3Coin->gameObject()->activeSelf());
    session->RunSeconds(3.0);
    EXPECT_FALSE(win().IsShown());
    EXPECT_TRUE(interstitials.empty());
}

TEST_F(WinScreen, TheNeedlesSectorsCountBackwardsFromZero) {
    UI::ForceBar& bar = *win().forceBar;
    // Angle (degrees) -> multiplier with the default values 5, 2, 4, 3, 5, 2, 4, 3.
    const std::pair<float, int> table[] = {{0, 3},   {44.9f, 3}, {45, 4},  {100, 2}, {135, 5}, {200, 3},
                                           {250, 4}, {300, 2},   {359, 5}, {-30, 5}, {390, 3}};
    for (auto [angle, value] : table) {
        bar.handle->SetLocalEulerAngles({0, 0, angle});
        EXPECT_EQ(bar.GetValue(), value) << angle;
    }
}

}  // namespace
}  // namespace Kestrel::Testing
