/*
 * Opens libcurl at run time and hands out a table of its functions. The first Get loads the
 * library, looks up each function and runs the global initialisation; later calls reuse that
 * result, whether it was success or failure. Callers use the table only when Get returns a
 * non-null pointer.
 */
#include "sdk/core/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace CorvidTeam::Sdk {
namespace {
struct Loaded {
    CurlLibrary library{};
    bool ok = false;
    std::string error;
};

template <typename F>
bool Resolve(void* handle, const char* name, F& out, std::string& error) {
    // F is deduced from the table's field, so the plain address from dlsym takes the type declared
    // there.
    out = reinterpret_cast<F>(::dlsym(handle, name));
    if (!out) error = std::string("libcurl has no ") + name;
    return out != nullptr;
}

Loaded Load() {
    Loaded loaded;
    // Kept open for the rest of the process: handles and its global state live as long.
    void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        loaded.error = std::string("libcurl cannot be loaded: ") + (why ? why : "unknown reason");
        return loaded;
    }
    CurlLibrary& c = loaded.library;
    CURLcode (*global_init)(long) = nullptr;
    std::string& e = loaded.error;
    // The chain stops at the first function not found, so the error names that one.
    loaded.ok = Resolve(handle, "curl_global_init", global_init, e) &&
                Resolve(handle, "curl_easy_init", c.easy_init, e) &&
                Resolve(handle, "curl_easy_setopt", c.easy_setopt, e) &&
                Resolve(handle, "curl_easy_perform", c.easy_perform, e) &&
                Resolve(handle, "curl_easy_getinfo", c.easy_getinfo, e) &&
                Resolve(handle, "curl_easy_cleanup", c.easy_cleanup, e) &&
                Resolve(handle, "curl_easy_strerror", c.easy_strerror, e) &&
                Resolve(handle, "curl_slist_append", c.slist_append, e) &&
                Resolve(handle, "curl_slist_free_all", c.slist_free_all, e);
    if (loaded.ok && global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        loaded.error = "libcurl did not initialise";
    }
    return loaded;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads that arrive together wait here until one has finished loading. A failed load is not
    // tried again.
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace CorvidTeam::Sdk
