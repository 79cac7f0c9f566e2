#pragma once
// The service layer's server: its two base addresses and the header names it speaks. No flow of
// this game sends to it; the addresses are placeholders until the settings file carries them.
#include <string>
#include <string_view>

namespace CorvidTeam::Sdk::Services::Manager {

struct SdkManagerConstants {
    static const std::string& SERVER_SANDBOX_URL() {
        static const std::string url = "http://127.0.0.1:8080/";
        return url;
    }
    static const std::string& SERVER_REAL_URL() {
        static const std::string url = "https://example.com/";
        return url;
    }
    static constexpr std::string_view HEADER_CLIENT_KEY = "X-Client-Key";
    static constexpr std::string_view HEADER_SECRET_KEY = "X-Secret-Key";
    static constexpr std::string_view HEADER_DEVICE_ID = "X-Device-Id";
    static constexpr std::string_view HEADER_DEVICE_OS = "X-Device-Os";
    static constexpr std::string_view HEADER_AUTH_TOKEN = "X-Auth-Token";
    static constexpr std::string_view HEADER_CONTENT_TYPE = "Content-Type";
    static constexpr std::string_view JSON_CONTENT_TYPE = "application/json";
};

}  // namespace CorvidTeam::Sdk::Services::Manager
