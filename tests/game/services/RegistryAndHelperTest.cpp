/*
 * Checks the service registry, the initialisation values, and the helper that remembers
 * advertisements and opens other applications. The registry is one object for the whole process,
 * so its test leaves the slots empty again. The helper keeps its lists in PlayerPrefs, which the
 * fixture points at a store in memory, and its links go to a recorder instead of a browser.
 * Expected lists are compared as stored text, which also fixes their format.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/UrlOpener.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AdHelper.h"
#include "game/services/SdkManager.h"
#include "game/services/ServerResponse.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk::Services;
using Ads::AdHelper;
using Interfaces::ServiceType;
using Manager::SdkManager;

namespace {

// A do-nothing advertisement service, and an object of the service layer that is not one.
struct FakeAds final : Interfaces::IAdsManager {
    void RegisterInterstitialListener(Callback, Callback, Callback, RewardCallback) override {}
    void LoadInterstitial(int, bool) override {}
    bool ShowInterstitial(const std::string&, int) override { return false; }
    bool ShowInterstitial(const std::string&, int, Callback, Callback, Callback, RewardCallback) override {
        return false;
    }
    bool HideInterstitial(int) override { return false; }
    bool IsInterstitialLoaded(int) override { return false; }
    bool OnBack() override { return false; }
    RewardAdStatus ShowAdsReward(RewardCallback, const std::string&, bool) override {
        return RewardAdStatus::NoInternet;
    }
    void RegisterBannerListener(Callback, Callback, Callback) override {}
    bool ShowBanner(int) override { return false; }
    bool HideBanner(int) override { return false; }
    int GetBannerWidth() override { return 0; }
    int GetBannerHeight() override { return 0; }
};
// Shares the base type the registry accepts, but not the advertisement interface.
struct NotAds final : Interfaces::INimboService {};

// The slot takes the first object that really offers the interface and keeps it until that same
// object is unregistered under the same type.
TEST(SdkManagerTest, FirstRegistrationWinsAndOnlyItsOwnerEmptiesTheSlot) {
    SdkManager& registry = *SdkManager::Instance();
    FakeAds a, b;
    NotAds other;
    registry.RegisterService(ServiceType::ADVERTISEMENT, &other);  // not an ad service: slot stays empty
    EXPECT_EQ(registry.AdsManager(), nullptr);
    // A null registration must not occupy the slot; the next line could not win otherwise.
    registry.RegisterService(ServiceType::ADVERTISEMENT, nullptr);
    registry.RegisterService(ServiceType::ADVERTISEMENT, &a);
    registry.RegisterService(ServiceType::ADVERTISEMENT, &b);
    EXPECT_EQ(registry.AdsManager(), &a);
    registry.RegisterService(ServiceType::PAYMENT, &b);  // types without a slot are ignored
    registry.UnregisterService(ServiceType::ADVERTISEMENT, &b);
    EXPECT_EQ(registry.AdsManager(), &a);
    // Right object, wrong type: the slot stays filled, so both have to match.
    registry.UnregisterService(ServiceType::MORE_GAME, &a);
    EXPECT_EQ(registry.AdsManager(), &a);
    // The registry holds a plain pointer to a local variable here, so it has to be taken out
    // before the test returns.
    registry.UnregisterService(ServiceType::ADVERTISEMENT, &a);
    EXPECT_EQ(registry.AdsManager(), nullptr);
    registry.RegisterService(ServiceType::MORE_GAME, &a);  // an ad service is no more-games service
    EXPECT_EQ(registry.MoreGamesManager(), nullptr);
}

// The second Init passes an empty key and changes the sandbox flag: the key stays "client-1",
// while the flag follows the latest call.
TEST(SdkManagerTest, InitKeepsAKeyOverAnEmptyOneAndResponsesKnowSuccess) {
    SdkManager::Init("client-1", false);
    SdkManager::Init("", true);
    EXPECT_EQ(SdkManager::ClientKey(), "client-1");
    EXPECT_TRUE(SdkManager::IsSandbox());
    // A code of 0 means success, whatever the data is. The extra parentheses are needed because
    // the macro would split its argument at the comma inside the braces.
    EXPECT_TRUE((Manager::ServerResponse<int>{0, 5}.IsSuccess()));
    EXPECT_FALSE((Manager::ServerResponse<int>{3, 5}.IsSuccess()));
}

class AdHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test gets a new fixture and with it an empty store, so no list carries over from
        // the test before.
        Engine::PlayerPrefs::Install(store);
        // Recording keeps links from being opened on the machine running the tests. The recorder
        // is global, so it is cleared both before and after a test.
        Engine::UrlOpener::SetRecording(true);
        Engine::UrlOpener::ClearRecorded();
    }
    void TearDown() override {
        Engine::UrlOpener::SetRecording(false);
        Engine::UrlOpener::ClearRecorded();
    }
    std::shared_ptr<Engine::MemoryKeyValueStore> store = std::make_shared<Engine::MemoryKeyValueStore>();
};

TEST_F(AdHelperTest, ReceivedRewardListIsCommaSeparatedAndMatchedWhole) {
    EXPECT_FALSE(AdHelper::IsReceivedReward("a"));
    AdHelper::AddNewBundleReceivedReward("com.a");
    AdHelper::AddNewBundleReceivedReward("com.b");
    EXPECT_EQ(store->GetString(AdHelper::LIST_BUNDLE_ID_OF_RECEIVED_REWARD_KEY), "com.a,com.b");
    EXPECT_TRUE(AdHelper::IsReceivedReward("com.b"));
    // The stored text itself is no entry, and neither is "com", which is merely the beginning of
    // two. A plain text search would find both.
    EXPECT_FALSE(AdHelper::IsReceivedReward("com.a,com.b"));
    EXPECT_FALSE(AdHelper::IsReceivedReward("com"));
}

// The list holds one address and one count for each application. Two impressions are still
// allowed, the third puts the address on the blacklist, and another address of the same
// application is not affected.
TEST_F(AdHelperTest, AnAddressIsBlacklistedFromItsThirdImpression) {
    AdHelper::AddToListAdImpressions("com.a", "https://x");
    AdHelper::AddToListAdImpressions("com.a", "https://x");
    EXPECT_FALSE(AdHelper::IsInBlacklist("com.a", "https://x"));
    AdHelper::AddToListAdImpressions("com.a", "https://x");
    EXPECT_TRUE(AdHelper::IsInBlacklist("com.a", "https://x"));
    EXPECT_FALSE(AdHelper::IsInBlacklist("com.a", "https://y"));
    EXPECT_EQ(store->GetString(AdHelper::LIST_AD_IMPRESSIONS_KEY),
              R"({"com.a":{"url":"https://x","impressions":3}})");
    // Another address for the same application starts again at one.
    AdHelper::AddToListAdImpressions("com.a", "https://y");
    EXPECT_FALSE(AdHelper::IsInBlacklist("com.a", "https://x"));
    EXPECT_EQ(store->GetString(AdHelper::LIST_AD_IMPRESSIONS_KEY),
              R"({"com.a":{"url":"https://y","impressions":1}})");
    // A damaged list counts as empty and is written anew.
    store->SetString(AdHelper::LIST_AD_IMPRESSIONS_KEY, "{not json");
    EXPECT_FALSE(AdHelper::IsInBlacklist("com.a", "https://y"));
    // Writing starts from an empty list, so the result holds com.b alone.
    AdHelper::AddToListAdImpressions("com.b", "https://z");
    EXPECT_EQ(store->GetString(AdHelper::LIST_AD_IMPRESSIONS_KEY),
              R"({"com.b":{"url":"https://z","impressions":1}})");
}

// An application counts as installed if applications/<id>.desktop exists under XDG_DATA_HOME,
// which the test points at a temporary folder.
TEST_F(AdHelperTest, InstalledApplicationsAreDesktopEntriesNamedByTheirId) {
    SdkTest::TempDir home;
    std::filesystem::create_directories(home.path() / "applications");
    std::ofstream(home.path() / "applications" / "com.example.other.desktop")
        << "[Desktop Entry]\nName=Other\n";
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the pointer that getenv returned. The pointer itself
    // is kept to tell a variable that was unset from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    EXPECT_TRUE(AdHelper::CheckInstall("com.example.other"));
    EXPECT_FALSE(AdHelper::CheckInstall("com.example.missing"));
    // Ids that are no application id never reach the file system.
    for (const char* bad : {"", "../applications/com.example.other", "com.example.other/..", "x", ".a.b",
                            "a..b", "com.example.other\n"})
        EXPECT_FALSE(AdHelper::CheckInstall(bad)) << bad;
    // The checks above are EXPECTs, which let the test run on to this point after a failure, so
    // the variable is put back for the tests that follow.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(AdHelperTest, OpenGameFallsBackToTheStoreWithoutAShell) {
    // Without an id nothing is opened, although the store address is a usable link.
    AdHelper::OpenGame("", "https://never");
    EXPECT_TRUE(Engine::UrlOpener::Recorded().empty());
    AdHelper::OpenGame("com.example.missing", "com.example.missing");
    AdHelper::OpenGame("com.example.missing", "https://store.example/app");
    AdHelper::OpenGame("com.example.missing", "x&id=evil; rm -rf ~");       // escaped into the one id
    // Contains "http" in the middle, so recognising an address by searching for that word is not
    // enough. Four calls with an id were made, and three links are recorded.
    AdHelper::OpenGame("com.example.missing", "javascript:alert('http')");  // refused by the opener
    EXPECT_EQ(
        Engine::UrlOpener::Recorded(),
        (std::vector<std::string>{"market://details?id=com.example.missing", "https://store.example/app",
                                  "market://details?id=x%26id%3Devil%3B%20rm%20-rf%20~"}));
}

}  // namespace
