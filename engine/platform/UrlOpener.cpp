/*
 * Checks an address against a short list of schemes and hands it to the desktop's handler as a
 * separate process. Open checks before it looks at the recording switch, so the recorded list
 * holds only addresses that passed, and nothing is started while recording. True means the handler
 * was started, not that it showed the page, since its exit status is not reported.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace Engine {
namespace {
std::mutex g_mutex;
bool g_recording = false;
std::vector<std::string> g_recorded;

constexpr std::string_view ALLOWED_SCHEMES[] = {"http", "https", "market"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return false;
    const std::string scheme = Lower(url.substr(0, sep));
    if (std::find(std::begin(ALLOWED_SCHEMES), std::end(ALLOWED_SCHEMES), scheme) ==
        std::end(ALLOWED_SCHEMES))
        return false;
    const std::string_view rest = url.substr(sep + 3);
    if (rest.empty()) return false;
    // A host is needed for web addresses; no blanks or control characters anywhere.
    if ((scheme == "http" || scheme == "https") && (rest.front() == '/' || rest.front() == '?')) return false;
    // Bytes from 0x80 up, as in unescaped UTF-8, pass; compared as signed characters they would be
    // negative and count as control characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warningf("UrlOpener",
                      "refused to open an address that is not http, https or a store address: {}",
                      url.substr(0, 200));
        return false;
    }
    {
        std::lock_guard lock(g_mutex);
        if (g_recording) {
            g_recorded.push_back(url);
            return true;
        }
    }
    // The argument vector wants writable strings, so both are copied into locals that outlive the
    // spawn call.
    std::string handler = HANDLER;
    std::string arg = url;
    char* argv[] = {handler.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. The handler is looked up on the PATH.
    const int err = posix_spawnp(&pid, HANDLER, nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Warningf("UrlOpener", "could not start {}: {}", HANDLER, std::strerror(err));
        return false;
    }
    // Reap the handler when it exits so it leaves no zombie behind.
    std::thread([pid] {
        // Waiting happens on its own thread, so the caller is not held up while the handler runs.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void UrlOpener::SetRecording(bool recording) {
    std::lock_guard lock(g_mutex);
    g_recording = recording;
}

const std::vector<std::string>& UrlOpener::Recorded() {
    return g_recorded;
}

void UrlOpener::ClearRecorded() {
    std::lock_guard lock(g_mutex);
    g_recorded.clear();
}

}  // namespace Engine
