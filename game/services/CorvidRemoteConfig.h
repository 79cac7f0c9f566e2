#pragma once
// Remote tunables: set up once, fetched once a run with a three-hour cache, activated, and read
// through typed readers that answer the caller's default for anything the service does not hold.
#include <map>
#include <string>
#include <string_view>

#include "sdk/remote/IRemoteConfig.h"

class CorvidRemoteConfig {
public:
    // Keys the game reads, with the defaults its callers pass.
    static constexpr const char* KEY_SHOW_RATE_GAME = "config_show_rate_gamee";
    static constexpr int DEFAULT_SHOW_RATE_GAME = 2;
    static constexpr const char* KEY_CHECK_INTERNET = "config_check_internet";
    static constexpr bool DEFAULT_CHECK_INTERNET = true;
    static constexpr const char* KEY_MAX_DAY_SEND_REVENUE = "config_max_day_send_revenue";
    static constexpr int DEFAULT_MAX_DAY_SEND_REVENUE = 1;
    static constexpr const char* KEY_MIN_VALUE_REVENUE = "min_value_revenue";
    static constexpr float DEFAULT_MIN_VALUE_REVENUE = 1.0f;

    static constexpr const char* CONFIG_CACHED = "CONFIG_CACHED";
    static constexpr double CACHE_EXPIRATION_SECONDS = 3 * 3600.0;

    static inline bool isInit = false;
    static inline bool InitSuccess = false;
    static inline std::map<std::string, std::string> localConfig;

    static void RemoteConfigServiceInit();
    static void FetchData();

    // The typed readers copy nothing but the string answer, so a frame may ask.
    static std::string GetStringConfig(std::string_view key, const std::string& defaultValue);
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    static float GetFloatConfig(std::string_view key, float defaultValue);
    static int GetIntConfig(std::string_view key, int defaultValue);

    static std::string LocalStringConfig(const std::string& key, const std::string& defaultValue);
    static int LocalIntConfig(const std::string& key, int defaultVal);
    static float LocalFloatConfig(const std::string& key, float defaultVal);
    static bool LocalBoolConfig(const std::string& key, bool defaultVal);
    static void OnLoadConfig(const std::map<std::string, std::string>* Data);

    // Back to the state before the first set-up (tests, and a restarted game in one process).
    static void Reset();

private:
    static void FetchComplete(const CorvidTeam::Sdk::IRemoteConfig::FetchResult& result);
    // The service's text for `key`, or null when the reader must answer its default.
    static const std::string* ValueText(std::string_view key);
    static void DebugLog(const std::string& text);
};
