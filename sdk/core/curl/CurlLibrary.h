#pragma once
// libcurl, opened the first time a request is made rather than when the program starts: most runs
// never reach the network, and the library with what it pulls in (TLS, Kerberos, LDAP, ...) was
// a third of the shared objects the dynamic loader had to bind before main().
#include <curl/curl.h>

#include <string>

namespace CorvidTeam::Sdk {

struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);

    // The library, opened and initialised once for the process; null when it cannot be, with the
    // reason in `error`.
    static const CurlLibrary* Get(std::string& error);
};

}  // namespace CorvidTeam::Sdk
