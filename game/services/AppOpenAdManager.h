#pragma once
// Shows an app-open advertisement once the first one has loaded after a cold start, and then on
// each return to the game from another application, unless the game has just shown a
// full-screen advertisement of its own (the mediation controller clears `IsShowAds` for that).
#include <memory>
#include <string>

#include "game/util/Singleton.h"
#include "sdk/appopen/AppOpenAd.h"

class AppOpenAdManager final : public SingleInstance<AppOpenAdManager> {
    friend class SingleInstance<AppOpenAdManager>;

public:
    // Made on first use of Instance(); this drops it, back to the cold-start state (tests, and a
    // restarted game in one process).
    static void ResetInstance();

    bool IsShowAds = true;

    void LoadAd();
    void ShowAdIfAvailable();

    bool isShowingAd() const { return isShowingAd_; }
    int numberRequest() const { return numberRequest_; }
    bool isFirtShow() const { return isFirtShow_; }
    bool IsAdAvailable() const { return ad != nullptr; }

    // The three unit ids, first choice and two fallbacks, from the settings file.
    static std::string AdUnitId(int index);

private:
    AppOpenAdManager() { RegisterInstance(); }
    static AppOpenAdManager* FindOrMake();

    std::shared_ptr<CorvidTeam::Sdk::AppOpenAd> ad;
    bool isShowingAd_ = false;
    int numberRequest_ = 0;
    bool isFirtShow_ = false;
    // Answers of loads asked for before a reset are dropped.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
