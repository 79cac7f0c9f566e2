/*
 * Performs one blocking transfer with a libcurl handle made for that call. The options tie the
 * handle to the caller's data: Collect appends to the response body and Progress watches the
 * cancel flag. The result code then decides whether the response carries a status or just an
 * error. Nothing is shared between calls except the loaded library.
 */
#include "sdk/core/HttpTransport.h"

#include "sdk/core/curl/CurlLibrary.h"

namespace CorvidTeam::Sdk {
namespace {
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // A configuration or a form answer is small; refuse anything absurd rather than fill memory.
    constexpr size_t LIMIT = 8 * 1024 * 1024;
    // Returning fewer bytes than were offered makes libcurl fail the transfer. With 8,388,000
    // bytes held, a chunk of 1,000 would pass the limit of 8,388,608 and is refused.
    if (body->size() + size * count > LIMIT) return 0;
    body->append(data, size * count);
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // A non-zero result aborts the transfer, which Perform reports as "cancelled". The pointer is
    // null when the caller gave no flag.
    return cancel && cancel->load() ? 1 : 0;
}

}  // namespace

HttpClient::Response HttpTransport::Perform(const std::string& url, const std::string* formBody,
                                            double timeoutSeconds, const std::atomic<bool>* cancel) {
    HttpClient::Response out;
    const CurlLibrary* lib = CurlLibrary::Get(out.error);
    // Get has already put the reason into out.error.
    if (!lib) return out;
    CURL* curl = lib->easy_init();
    if (!curl) {
        out.error = "could not create an HTTP handle";
        return out;
    }
    // 2.5 s becomes 2500 ms. Zero or less becomes 10 s, because libcurl takes a total timeout of 0
    // as no limit.
    const long timeoutMs = timeoutSeconds > 0 ? long(timeoutSeconds * 1000) : 10000;
    lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Without this, libcurl may use signals for timeouts, which is unsafe in a program with
    // several threads.
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
    // The progress callback is called only while NOPROGRESS is off.
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    lib->easy_setopt(curl, CURLOPT_USERAGENT, "Kestrel/1.0");
    curl_slist* headers = nullptr;
    if (formBody) {
        headers = lib->slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl does not copy this body, so it must live until the transfer ends; the explicit
        // size lets it hold any byte.
        lib->easy_setopt(curl, CURLOPT_POSTFIELDS, formBody->c_str());
        lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(formBody->size()));
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = lib->easy_perform(curl);
    if (code == CURLE_OK) {
        // Any HTTP reply counts as transferred: a 404 sets this, the status and an error text, and
        // Ok() is false.
        out.transferred = true;
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        if (!out.Ok()) out.error = "HTTP status " + std::to_string(out.status);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        out.error = "cancelled";
    } else {
        out.error = errorBuffer[0] ? errorBuffer : lib->easy_strerror(code);
    }
    // The header list must outlive the transfer that uses it; freeing null is allowed for a GET.
    lib->slist_free_all(headers);
    lib->easy_cleanup(curl);
    return out;
}

}  // namespace CorvidTeam::Sdk
