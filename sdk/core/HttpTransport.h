#pragma once
// The blocking transfer under HttpClient, one per platform: libcurl on the desktop
// (sdk/core/curl), the browser's fetch on the web (sdk/core/fetch). Called on worker threads only.
#include <atomic>
#include <string>

#include "sdk/core/HttpClient.h"

namespace CorvidTeam::Sdk {

class HttpTransport {
public:
    // A GET, or a form POST when formBody is given (already encoded).
    static HttpClient::Response Perform(const std::string& url, const std::string* formBody,
                                        double timeoutSeconds, const std::atomic<bool>* cancel);
};

}  // namespace CorvidTeam::Sdk
