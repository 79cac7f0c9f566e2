#include "sdk/core/HttpTransport.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace CorvidTeam::Sdk {

// A synchronous fetch, which the browser allows on a worker thread (where HttpClient runs).
// The page's own origin rules apply; only http and https addresses are attempted.
HttpClient::Response HttpTransport::Perform(const std::string& url, const std::string* formBody,
                                            double timeoutSeconds, const std::atomic<bool>* cancel) {
    HttpClient::Response out;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        out.error = "only http and https are spoken";
        return out;
    }
    if (cancel && cancel->load()) {
        out.error = "cancelled";
        return out;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, formBody ? "POST" : "GET");
    attr.attributes =
        EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = timeoutSeconds > 0 ? unsigned(timeoutSeconds * 1000) : 10000u;
    const char* headers[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    if (formBody) {
        attr.requestHeaders = headers;
        attr.requestData = formBody->data();
        attr.requestDataSize = formBody->size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        out.error = "the request could not be made";
        return out;
    }
    // A configuration or a form answer is small; refuse anything absurd rather than fill memory.
    constexpr uint64_t LIMIT = 8 * 1024 * 1024;
    if (fetch->status == 0) {
        out.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    } else if (fetch->numBytes > LIMIT) {
        out.error = "answer too large";
    } else {
        out.transferred = true;
        out.status = long(fetch->status);
        out.body.assign(fetch->data, size_t(fetch->numBytes));
        if (!out.Ok()) out.error = "HTTP status " + std::to_string(out.status);
    }
    emscripten_fetch_close(fetch);
    return out;
}

}  // namespace CorvidTeam::Sdk
