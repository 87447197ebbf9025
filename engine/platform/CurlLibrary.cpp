/*
 * Fills a table of libcurl function pointers, so callers use curl the same way whether it is
 * linked in or opened at run time. Open() loads and initialises the library on its first call and
 * remembers the outcome; Loaded() only reports it. The table is handed out only after both loading
 * and curl's global initialisation have succeeded.
 */
#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// NotTried is left once, for Open or Failed, and neither is left again: a failed load is not
// retried and its error is logged once.
enum class State { NotTried, Open, Failed };
State g_state = State::NotTried;
CurlLibrary g_library;

#if !defined(__ANDROID__)
template <class F>
bool Resolve(void* handle, const char* name, F& out) {
    // F is deduced from the table's member, so the untyped address gets the exact signature
    // declared there.
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}
#endif

#if defined(__ANDROID__)
// The phone build links its own static curl: nothing to open.
bool Load(CurlLibrary& l, std::string&) {
    l.global_init = &::curl_global_init;
    l.easy_init = &::curl_easy_init;
    l.easy_setopt = &::curl_easy_setopt;
    l.easy_getinfo = &::curl_easy_getinfo;
    l.easy_cleanup = &::curl_easy_cleanup;
    l.easy_strerror = &::curl_easy_strerror;
    l.multi_init = &::curl_multi_init;
    l.multi_add_handle = &::curl_multi_add_handle;
    l.multi_remove_handle = &::curl_multi_remove_handle;
    l.multi_perform = &::curl_multi_perform;
    l.multi_poll = &::curl_multi_poll;
    l.multi_info_read = &::curl_multi_info_read;
    l.multi_cleanup = &::curl_multi_cleanup;
    l.slist_append = &::curl_slist_append;
    l.slist_free_all = &::curl_slist_free_all;
    return true;
}
#else
bool Load(CurlLibrary& l, std::string& reason) {
    void* handle = nullptr;
    // The versioned name comes first because the plain one is often installed only with
    // development packages. RTLD_NOW makes unresolved symbols fail here rather than at a later
    // call.
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!handle) {
        // dlerror() may return null, which must not be assigned to a std::string.
        const char* error = dlerror();
        reason = error ? error : "libcurl not found";
        return false;
    }
    // Stops at the first missing name. The table may then be half filled, but Open() marks the
    // state Failed, so it is never handed out.
    bool ok =
        Resolve(handle, "curl_global_init", l.global_init) && Resolve(handle, "curl_easy_init", l.easy_init) &&
        Resolve(handle, "curl_easy_setopt", l.easy_setopt) && Resolve(handle, "curl_easy_getinfo", l.easy_getinfo) &&
        Resolve(handle, "curl_easy_cleanup", l.easy_cleanup) &&
        Resolve(handle, "curl_easy_strerror", l.easy_strerror) && Resolve(handle, "curl_multi_init", l.multi_init) &&
        Resolve(handle, "curl_multi_add_handle", l.multi_add_handle) &&
        Resolve(handle, "curl_multi_remove_handle", l.multi_remove_handle) &&
        Resolve(handle, "curl_multi_perform", l.multi_perform) && Resolve(handle, "curl_multi_poll", l.multi_poll) &&
        Resolve(handle, "curl_multi_info_read", l.multi_info_read) &&
        Resolve(handle, "curl_multi_cleanup", l.multi_cleanup) &&
        Resolve(handle, "curl_slist_append", l.slist_append) &&
        Resolve(handle, "curl_slist_free_all", l.slist_free_all);
    if (!ok) {
        // An older library than the one built against (curl_multi_poll needs 7.66).
        reason = "libcurl lacks a function this build uses";
        dlclose(handle);
        return false;
    }
    // Stays open for the rest of the process: handles may live until static destruction.
    return true;
}
#endif

}  // namespace

const CurlLibrary* CurlLibrary::Open() {
    if (g_state == State::NotTried) {
        std::string reason;
        // The order matters: global_init is itself one of the pointers Load fills in, and curl
        // wants it called before its other functions.
        if (Load(g_library, reason) && g_library.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
            g_state = State::Open;
        } else {
            g_state = State::Failed;
            // An empty reason means that loading worked and global_init failed.
            Debug::LogError("Web requests are unavailable: " + (reason.empty() ? "libcurl failed to start" : reason));
        }
    }
    return Loaded();
}

// Never triggers a load: null before the first Open() as well as after a failed one.
const CurlLibrary* CurlLibrary::Loaded() { return g_state == State::Open ? &g_library : nullptr; }

}  // namespace engine
