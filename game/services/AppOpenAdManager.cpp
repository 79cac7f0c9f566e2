/*
 * Loads one app-open advertisement at a time and shows it, working through up to three unit ids. A
 * successful load fills `ad`, and the first one goes straight to the screen; later ones wait for a
 * call to ShowAdIfAvailable. When a show closes or fails, its handler drops the spent
 * advertisement, sets the request counter back to 0 and loads the next. Every callback that
 * touches the manager first checks `life_`, which dies with the instance.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "game/services/AdFreeScreen.h"
#include "sdk/SdkServices.h"

using CorvidTeam::Sdk::AppOpenAd;
using CorvidTeam::Sdk::IAppOpenAds;
using CorvidTeam::Sdk::SdkServices;

namespace {
constexpr const char* LOG = "AppOpenAdManager";
void Print(const std::string& line) {
    Engine::Log::Write(Engine::LogLevel::Info, LOG, line);
}

std::unique_ptr<AppOpenAdManager>& Slot() {
    static std::unique_ptr<AppOpenAdManager> instance;
    return instance;
}
}  // namespace

AppOpenAdManager* AppOpenAdManager::FindOrMake() {
    Slot().reset(new AppOpenAdManager());
    return Slot().get();
}

void AppOpenAdManager::ResetInstance() {
    Slot().reset();
}

// An index outside the configured list gives an empty string instead of reading past the end, so a
// settings file with fewer units is tolerated.
std::string AppOpenAdManager::AdUnitId(int index) {
    const auto& units = SdkServices::Instance().settings.appOpen.units;
    return index >= 0 && index < static_cast<int>(units.size()) ? units[index].unitId : std::string();
}

void AppOpenAdManager::LoadAd() {
    // The counter is also the unit index: failures on 0, 1 and 2 leave it at 3, where this test
    // ends the chain of retries.
    if (numberRequest_ < 0 || numberRequest_ > 2) return;
    IAppOpenAds* sdk = SdkServices::Instance().appOpenAds.get();
    if (!sdk) return;
    std::weak_ptr<int> alive = life_;
    sdk->Load(
        AdUnitId(numberRequest_), IAppOpenAds::Orientation::Portrait,
        [this, alive](std::shared_ptr<AppOpenAd> loaded, std::optional<AppOpenAd::AdError> error) {
            // The manager may have been destroyed while the load was pending, so this must come
            // before any use of `this`.
            if (alive.expired()) return;
            if (error || !loaded) {
                Print("Failed to load the ad. (reason: " + (error ? error->message : std::string()) + ")");
                ++numberRequest_;
                LoadAd();
                return;
            }
            ad = std::move(loaded);
            if (!isFirtShow_) ShowAdIfAvailable();
        });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!ad || isShowingAd_ || Kestrel::AdFreeScreen::Held()) return;
    isFirtShow_ = true;
    // This second owner keeps the advertisement alive through Show(), even if a handler clears
    // `ad` meanwhile.
    std::shared_ptr<AppOpenAd> shown = ad;
    std::weak_ptr<int> alive = life_;
    shown->OnAdFullScreenContentClosed.Subscribe([this, alive] {
        if (alive.expired()) return;
        Print("Closed app open ad");
        ad = nullptr;
        isShowingAd_ = false;
        numberRequest_ = 0;
        LoadAd();
    });
    shown->OnAdFullScreenContentFailed.Subscribe([this, alive](const AppOpenAd::AdError& error) {
        if (alive.expired()) return;
        Print("Failed to present the ad (reason: " + error.message + ")");
        ad = nullptr;
        numberRequest_ = 0;
        LoadAd();
    });
    shown->OnAdFullScreenContentOpened.Subscribe([this, alive] {
        if (alive.expired()) return;
        Print("Displayed app open ad");
        isShowingAd_ = true;
    });
    shown->OnAdImpressionRecorded.Subscribe([] { Print("Recorded ad impression"); });
    shown->OnAdPaid.Subscribe([](const AppOpenAd::AdValue& value) {
        Print("Received paid event. (currency: " + value.currencyCode +
              ", value: " + std::to_string(value.valueMicros));
    });
    shown->Show();
}
