#pragma once
// Internal to engine/platform: the transfer library, opened the first time a web request starts rather
// than when the program loads (on the desktop; the phone build links a static curl). It and the TLS, name-lookup and
// compression libraries it pulls in cost about a third of the process's start-up, and most runs never send a request.
// Includes curl; never include it from headers that game or kit code sees.
#include <curl/curl.h>

namespace engine {

class CurlLibrary {
public:
    // The opened library with curl_global_init done; null (with the reason logged once) when it cannot
    // be opened. Main thread only.
    static const CurlLibrary* Open();
    // The library once Open succeeded, else null; never opens it.
    static const CurlLibrary* Loaded();

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

}  // namespace engine
