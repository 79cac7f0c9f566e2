#pragma once
// The remote-configuration service: defaults, a fetch that honours a cache expiration, an
// activation step, the keys that hold a value, typed values with their source, and the record
// of the last fetch. Every answer arrives later, on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace CorvidTeam::Sdk {

class IRemoteConfig {
public:
    enum class ValueSource { Static, Default, Remote };
    struct ConfigValue {
        std::string text;
        ValueSource source = ValueSource::Static;

        const std::string& StringValue() const { return text; }
        // nullopt when the text is not a truth value ("true"/"false", "1"/"0", "yes"/"no", "on"/"off").
        std::optional<bool> BooleanValue() const;
        // What BooleanValue reads, for a text held elsewhere.
        static std::optional<bool> ParseBoolean(std::string_view text);
        // nullopt unless the whole text is an integer in range.
        std::optional<int64_t> LongValue() const;
        // nullopt unless the whole text is a finite number.
        std::optional<double> DoubleValue() const;
    };

    enum class LastFetchStatus { Success, Failure, Pending, NoFetchYet };
    enum class FetchFailureReason { Unknown, Throttled, Error };
    struct ConfigInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
        Engine::DateTime throttledEndTime;  // UTC; meaningful after a throttled fetch
        Engine::DateTime fetchTime;         // UTC time of the last successful network fetch
    };

    enum class TaskStatus { Completed, Failed, Canceled };
    struct FetchResult {
        TaskStatus status = TaskStatus::Completed;
        std::string error;       // why it failed
        bool fromCache = false;  // answered from values fetched within the expiration
    };

    virtual ~IRemoteConfig() = default;

    virtual void SetDefaults(const std::map<std::string, std::string>& defaults,
                             std::function<void()> onDone) = 0;
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(const FetchResult&)> onDone) = 0;
    // Makes the last fetched values the active ones; answers whether anything was activated.
    virtual void Activate(std::function<void(bool activated)> onDone) = 0;

    // Keys of the active values and the defaults, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    // The text GetValue would answer, when a value or a default is held for `key`; null
    // otherwise. Copies nothing; valid until the values or defaults change.
    virtual const std::string* FindValue(std::string_view key) const = 0;
    virtual ConfigInfo Info() const = 0;

    static constexpr double DEFAULT_CACHE_EXPIRATION_SECONDS = 12 * 3600.0;
};

}  // namespace CorvidTeam::Sdk
