#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/services/HouseAdPresenter.h"
#include "game/services/KestrelAdManager.h"
#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;

namespace {

class HouseAdPresenterTest : public ServicesFixture {
protected:
    std::shared_ptr<Kestrel::HouseAdPresenter> presenter = std::make_shared<Kestrel::HouseAdPresenter>();
    void Start() {
        Install();
        SdkServices::Instance().SetAdPresenter(presenter);
        StartServices();
        StartAds();
        InitAds();
    }
    Engine::UI::Button* Close() {
        auto* t = presenter->overlay() ? presenter->overlay()->transform()->Find("BtnClose") : nullptr;
        return t ? t->gameObject()->GetComponent<Engine::UI::Button>() : nullptr;
    }
};

TEST_F(HouseAdPresenterTest, TheOverlayPausesTheGameUntilClosedAndTheBannerStripShows) {
    Start();
    ASSERT_NE(presenter->banner(), nullptr);
    EXPECT_TRUE(presenter->banner()->activeSelf());
    Kestrel::KestrelAdManager::ShowInterstitial("inter_out_shop");
    app.RunFrames(3);
    ASSERT_NE(Close(), nullptr);
    EXPECT_TRUE(app.IsPaused());
    Close()->Click();
    app.RunFrames(3);
    EXPECT_FALSE(app.IsPaused());
    EXPECT_EQ(presenter->overlay(), nullptr);
}

TEST_F(HouseAdPresenterTest, ClosingARewardedAdEarlyGivesTheRewardUp) {
    Start();
    std::vector<int> rewards;
    Kestrel::KestrelAdManager::ShowAdsReward([&](int v) { rewards.push_back(v); }, "reward_lucky_wheel",
                                             true);
    app.RunFrames(3);
    ASSERT_NE(Close(), nullptr);
    Close()->Click();
    app.RunSeconds(3);
    EXPECT_TRUE(rewards.empty());
    app.RunSeconds(1);
    Kestrel::KestrelAdManager::ShowAdsReward([&](int v) { rewards.push_back(v); }, "reward_lucky_wheel",
                                             true);
    app.RunSeconds(2.5);  // past the countdown
    ASSERT_NE(Close(), nullptr);
    Close()->Click();
    app.RunFrames(3);
    EXPECT_EQ(rewards, std::vector<int>{1});
}

}  // namespace
