/*
 * Holds two separate sources of tunables. The Get readers ask the remote service through
 * ValueText, and the Local readers look in localConfig, a text map filled from the player prefs at
 * set-up or replaced by OnLoadConfig; neither falls back on the other. Values arrive as text, and
 * a lookup or parse that fails gives the caller's default. RemoteConfigServiceInit has to come
 * first, since the remote readers answer defaults until its callback sets InitSuccess; FetchData
 * then asks for newer values.
 */
#include "game/services/CorvidRemoteConfig.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/json/BoundedJson.h"
#include "engine/storage/DateText.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/GameService.h"
#include "sdk/SdkServices.h"

using CorvidTeam::Sdk::IRemoteConfig;
using CorvidTeam::Sdk::SdkServices;

namespace {
constexpr const char* LOG = "RemoteConfig";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The platform's number parsers: surrounding blanks and a leading sign are allowed, nothing else.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, so "+5" has to lose its sign first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // Parsing goes through double, so for a float 1e39 is readable but too large, and it
        // yields nothing instead of infinity.
        auto value = Engine::NumberText::ParseDouble(text);
        // Out of the stored type's range is no number, as the type's own parser says.
        if (!value || !std::isfinite(*value) || std::fabs(*value) > double(std::numeric_limits<T>::max()))
            return std::nullopt;
        return T(*value);
    } else {
        T value{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "12x" and "3.5" stop early and are refused as an int,
        // and a number too large for an int comes back with an error code.
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
}
}  // namespace

void CorvidRemoteConfig::DebugLog(const std::string& text) {
    Engine::Log::Write(Engine::LogLevel::Info, LOG, text);
}

void CorvidRemoteConfig::Reset() {
    isInit = false;
    InitSuccess = false;
    localConfig.clear();
}

void CorvidRemoteConfig::RemoteConfigServiceInit() {
    if (isInit) return;
    // Set before the service answers, so a second call does nothing even while the first is still
    // waiting.
    isInit = true;
    if (IRemoteConfig* service = SdkServices::Instance().remoteConfig.get()) {
        // InitSuccess turns true in the callback, not here. With no service it stays false, and
        // the remote readers keep to their defaults.
        service->SetDefaults({}, [] {
            DebugLog("RemoteConfig configured and ready!");
            InitSuccess = true;
        });
    }
    const std::string cached = Engine::PlayerPrefs::Store().GetString(CONFIG_CACHED);
    if (!cached.empty()) {
        // The conversion to a map of strings throws if a value is not a string, such as {"a": 1}.
        // The assignment is then not reached, localConfig stays as it was, and set-up ends
        // normally after the log line.
        try {
            std::string error;
            auto parsed = Engine::BoundedJson::Parse(cached, error);
            if (parsed)
                localConfig = parsed->get<std::map<std::string, std::string>>();
            else
                Engine::Log::Errorf(LOG, "the stored {} is damaged: {}", CONFIG_CACHED, error);
        } catch (const std::exception& e) {
            Engine::Log::Errorf(LOG, "the stored {} is damaged: {}", CONFIG_CACHED, e.what());
        }
    }
}

void CorvidRemoteConfig::FetchData() {
    DebugLog("Fetching data...");
    IRemoteConfig* service = SdkServices::Instance().remoteConfig.get();
    if (!service) {
        // Goes through the same ending as a real fetch, so the flag in GameService is raised here
        // too.
        FetchComplete({IRemoteConfig::TaskStatus::Failed, "no remote configuration service", false});
        return;
    }
    service->Fetch(CACHE_EXPIRATION_SECONDS,
                   [](const IRemoteConfig::FetchResult& result) { FetchComplete(result); });
}

void CorvidRemoteConfig::FetchComplete(const IRemoteConfig::FetchResult& result) {
    // Raised for canceled and failed fetches as well, so it says that the fetch has ended, not
    // that new values came.
    if (GameService* service = GameService::Live()) service->IsLoadRemoteConfigSucces = true;
    switch (result.status) {
        case IRemoteConfig::TaskStatus::Canceled:
            DebugLog("Fetch canceled.");
            break;
        case IRemoteConfig::TaskStatus::Failed:
            DebugLog("Fetch encountered an error.");
            break;
        case IRemoteConfig::TaskStatus::Completed:
            DebugLog("Fetch completed successfully!");
            break;
    }
    IRemoteConfig* remote = SdkServices::Instance().remoteConfig.get();
    if (!remote) return;
    const IRemoteConfig::ConfigInfo info = remote->Info();
    switch (info.lastFetchStatus) {
        case IRemoteConfig::LastFetchStatus::Success:
            // The callback looks the service up again instead of keeping `remote`, and writes a
            // default time if the service is gone by then.
            remote->Activate([](bool) {
                IRemoteConfig* active = SdkServices::Instance().remoteConfig.get();
                const auto fetchTime = active ? active->Info().fetchTime : Engine::DateTime{};
                DebugLog("Remote data loaded and ready (last fetch time " +
                         Engine::DateText::Write(fetchTime) + ").");
            });
            break;
        case IRemoteConfig::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == IRemoteConfig::FetchFailureReason::Throttled)
                DebugLog("Fetch throttled until " + Engine::DateText::Write(info.throttledEndTime));
            else if (info.lastFetchFailureReason == IRemoteConfig::FetchFailureReason::Error)
                DebugLog("Fetch failed for unknown reason");
            break;
        case IRemoteConfig::LastFetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
        default:
            break;
    }
}

const std::string* CorvidRemoteConfig::ValueText(std::string_view key) {
    if (!InitSuccess) return nullptr;
    const IRemoteConfig* service = SdkServices::Instance().remoteConfig.get();
    return service ? service->FindValue(key) : nullptr;
}

std::string CorvidRemoteConfig::GetStringConfig(std::string_view key, const std::string& defaultValue) {
    const std::string* text = ValueText(key);
    return text ? *text : defaultValue;
}

bool CorvidRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    const std::string* text = ValueText(key);
    return text ? IRemoteConfig::ConfigValue::ParseBoolean(*text).value_or(defaultValue) : defaultValue;
}

float CorvidRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    const std::string* text = ValueText(key);
    return text ? ParseNumber<float>(*text).value_or(defaultValue) : defaultValue;
}

int CorvidRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) {
    const std::string* text = ValueText(key);
    return text ? ParseNumber<int>(*text).value_or(defaultValue) : defaultValue;
}

std::string CorvidRemoteConfig::LocalStringConfig(const std::string& key, const std::string& defaultValue) {
    auto it = localConfig.find(key);
    return it != localConfig.end() ? it->second : defaultValue;
}

int CorvidRemoteConfig::LocalIntConfig(const std::string& key, int defaultVal) {
    auto it = localConfig.find(key);
    return it != localConfig.end() ? ParseNumber<int>(it->second).value_or(defaultVal) : defaultVal;
}

float CorvidRemoteConfig::LocalFloatConfig(const std::string& key, float defaultVal) {
    auto it = localConfig.find(key);
    return it != localConfig.end() ? ParseNumber<float>(it->second).value_or(defaultVal) : defaultVal;
}

bool CorvidRemoteConfig::LocalBoolConfig(const std::string& key, bool defaultVal) {
    auto it = localConfig.find(key);
    if (it == localConfig.end()) return defaultVal;
    const auto parsed = ParseNumber<int>(it->second);
    // Local flags are numbers: "1" is true, "0" or "2" is false, and text such as "true" is not a
    // number, so it gives the default.
    return parsed ? *parsed == 1 : defaultVal;
}

void CorvidRemoteConfig::OnLoadConfig(const std::map<std::string, std::string>* Data) {
    // Null leaves the present values alone. A map replaces them all, so keys absent from it go
    // back to the caller's default.
    if (!Data) return;
    DebugLog("JsonUtilityOnLoadConfig" + nlohmann::json(*Data).dump());
    localConfig = *Data;
}
