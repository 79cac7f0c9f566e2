#pragma once
// The header names the service layer's server speaks. Its addresses are settings
// (webRequests.serviceServerSandbox / serviceServerProduction).
#include <string>
#include <string_view>

namespace CorvidTeam::Sdk::Services::Manager {

struct SdkManagerConstants {
    static constexpr std::string_view HEADER_CLIENT_KEY = "X-Client-Key";
    static constexpr std::string_view HEADER_SECRET_KEY = "X-Secret-Key";
    static constexpr std::string_view HEADER_DEVICE_ID = "X-Device-Id";
    static constexpr std::string_view HEADER_DEVICE_OS = "X-Device-Os";
    static constexpr std::string_view HEADER_AUTH_TOKEN = "X-Auth-Token";
    static constexpr std::string_view HEADER_CONTENT_TYPE = "Content-Type";
    static constexpr std::string_view JSON_CONTENT_TYPE = "application/json";
};

}  // namespace CorvidTeam::Sdk::Services::Manager
