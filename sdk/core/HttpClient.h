#pragma once
// Blocking HTTP, for worker threads only (libcurl on the desktop, fetch in the browser). Only
// http and https are spoken, every request has a timeout, and a raised cancel flag aborts a
// transfer in progress.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace CorvidTeam::Sdk {

class HttpClient {
public:
    struct Response {
        bool transferred = false;  // a reply arrived (any status)
        long status = 0;
        std::string body;
        std::string error;  // why nothing arrived, or the status line for a non-2xx reply
        bool Ok() const { return transferred && status >= 200 && status < 300; }
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static Response Get(const std::string& url, double timeoutSeconds,
                        const std::atomic<bool>* cancel = nullptr);
    static Response PostForm(const std::string& url, const Fields& fields, double timeoutSeconds,
                             const std::atomic<bool>* cancel = nullptr);

    // name=value pairs joined by '&', every name and value percent-encoded.
    static std::string EncodeForm(const Fields& fields);
    static std::string Escape(const std::string& text);
};

}  // namespace CorvidTeam::Sdk
