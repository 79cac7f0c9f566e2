#pragma once
// Build settings of the game. Identifiers, keys and addresses of the outside services come
// from the settings file; only the version lives here.
#include <string>
#include <string_view>

#include "sdk/SdkServices.h"

class CorvidConfig {
public:
    static inline std::string default_cp = "default_fernway";
    static constexpr std::string_view VersionName = "1.0.1";
    static constexpr int versionCode = 20001;

    static const std::string& PackageName() { return Settings().application.packageName; }
    static const std::string& DisplayName() { return Settings().application.displayName; }
    static const std::string& StoreUrl() { return Settings().application.storeUrl; }
    static const std::string& MoreGamesUrl() { return Settings().application.moreGamesUrl; }
    static const std::string& AppOpenApplicationId() { return Settings().appOpen.applicationId; }
    static const std::string& AttributionDevKey() { return Settings().attribution.devKey; }

private:
    static const CorvidTeam::Sdk::SdkSettings& Settings() {
        return CorvidTeam::Sdk::SdkServices::Instance().settings;
    }
};
