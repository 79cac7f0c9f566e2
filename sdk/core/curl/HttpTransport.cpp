#include "sdk/core/HttpTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace CorvidTeam::Sdk {
namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // A configuration or a form answer is small; refuse anything absurd rather than fill memory.
    constexpr size_t LIMIT = 8 * 1024 * 1024;
    if (body->size() + size * count > LIMIT) return 0;
    body->append(data, size * count);
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

}  // namespace

HttpClient::Response HttpTransport::Perform(const std::string& url, const std::string* formBody,
                                            double timeoutSeconds, const std::atomic<bool>* cancel) {
    GlobalInit();
    HttpClient::Response out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "could not create an HTTP handle";
        return out;
    }
    const long timeoutMs = timeoutSeconds > 0 ? long(timeoutSeconds * 1000) : 10000;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kestrel/1.0");
    curl_slist* headers = nullptr;
    if (formBody) {
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, formBody->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(formBody->size()));
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        out.transferred = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        if (!out.Ok()) out.error = "HTTP status " + std::to_string(out.status);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        out.error = "cancelled";
    } else {
        out.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return out;
}

}  // namespace CorvidTeam::Sdk
