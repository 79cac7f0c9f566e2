#pragma once
// Web requests: posts a URL-encoded form and answers on the main thread.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace CorvidTeam::Sdk {

class IWebRequests {
public:
    struct Response {
        bool ok = false;  // a 2xx answer arrived
        long status = 0;
        std::string body;
        std::string error;
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    virtual ~IWebRequests() = default;
    // Fields travel in the given order, every name and value percent-encoded.
    virtual void PostForm(const std::string& url, const Fields& fields,
                          std::function<void(const Response&)> onDone) = 0;
};

}  // namespace CorvidTeam::Sdk
