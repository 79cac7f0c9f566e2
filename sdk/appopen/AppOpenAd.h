#pragma once
// One loaded app-open advertisement. Its events are raised on the main thread; showing it
// pauses the application until its presenter closes it. An ad shows once.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace CorvidTeam::Sdk {

class AppOpenAd {
public:
    struct AdError {
        int code = 0;
        std::string message;
    };
    struct AdValue {
        std::string currencyCode;
        int64_t valueMicros = 0;  // value in millionths of the currency unit
    };

    virtual ~AppOpenAd() = default;

    Engine::Event<> OnAdFullScreenContentClosed;
    Engine::Event<const AdError&> OnAdFullScreenContentFailed;
    Engine::Event<> OnAdFullScreenContentOpened;
    Engine::Event<> OnAdImpressionRecorded;
    Engine::Event<const AdValue&> OnAdPaid;

    virtual void Show() = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual bool WasShown() const = 0;
};

}  // namespace CorvidTeam::Sdk
