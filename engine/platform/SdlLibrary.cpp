#include "engine/platform/SdlLibrary.h"

#if defined(__ANDROID__)

namespace engine {

// Linked, and loaded by the activity before the game's own library.
bool SdlLibrary::IsLoaded() { return true; }
void* SdlLibrary::Function(const char*) { return nullptr; }

}  // namespace engine

#else

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

std::atomic<void*> g_handle{nullptr};
std::mutex g_openLock;

[[noreturn]] void Fail(const char* what) {
    // Not Debug::LogError: this may run before the log exists, and the program cannot go on.
    std::fprintf(stderr, "garbage-truck: %s\n", what);
    std::fflush(stderr);
    std::_Exit(127);
}

void* Handle() {
    if (void* h = g_handle.load(std::memory_order_acquire)) return h;
    std::lock_guard<std::mutex> lock(g_openLock);
    if (void* h = g_handle.load(std::memory_order_relaxed)) return h;
    // Stays open for the rest of the process: windows, devices and SDL's threads live until exit.
    void* h = dlopen(SdlLibrary::kFileName, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* error = dlerror();
        Fail(error ? error : "SDL2 could not be opened");
    }
    g_handle.store(h, std::memory_order_release);
    return h;
}

}  // namespace

bool SdlLibrary::IsLoaded() { return g_handle.load(std::memory_order_acquire) != nullptr; }

void* SdlLibrary::Function(const char* name) {
    void* h = Handle();
    void* f = dlsym(h, name);
    if (!f) {
        // An older SDL than the one built against.
        char what[160];
        std::snprintf(what, sizeof what, "%s lacks %s, which this build calls", kFileName, name);
        Fail(what);
    }
    return f;
}

}  // namespace engine

#endif
