#include "engine/platform/AppLifecycle.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

bool g_installed = false;
// The thread that installed the watch: the one that runs frames.
std::thread::id g_gameThread;
// A low-memory warning that came from another thread, for the game's next event pump.
std::atomic<bool> g_lowMemoryPending{false};

// The newest safe area from the activity's UI thread, for the game's next event pump.
std::mutex g_safeAreaMutex;
std::optional<Rect> g_pendingSafeArea;

void FreeCaches() {
    Debug::LogWarning("The system is low on memory: unused resources are freed");
    Resources::UnloadUnusedAssets();
    Application::lowMemory.Raise();
}

int Watch(void*, SDL_Event* event) {
    if (event) AppLifecycle::Handle(*event);
    return 0;
}

}  // namespace

void AppLifecycle::Install() {
    if (g_installed) return;
    SDL_AddEventWatch(&Watch, nullptr);
    g_installed = true;
    g_gameThread = std::this_thread::get_id();
}

void AppLifecycle::Uninstall() {
    if (!g_installed) return;
    SDL_DelEventWatch(&Watch, nullptr);
    g_installed = false;
}

bool AppLifecycle::installed() { return g_installed; }

void AppLifecycle::RunPending() {
    if (g_lowMemoryPending.exchange(false)) FreeCaches();
    std::optional<Rect> area;
    {
        std::lock_guard<std::mutex> lock(g_safeAreaMutex);
        area.swap(g_pendingSafeArea);
    }
    if (area) Screen::SetSafeArea(*area);
}

void AppLifecycle::PostSafeArea(Rect area) {
    std::lock_guard<std::mutex> lock(g_safeAreaMutex);
    g_pendingSafeArea = area;
}

bool AppLifecycle::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            Application::SetBackgroundPause(true);
            SdlEvents::RefreshPause();
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
            Application::SetInBackground(true);
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            Application::SetInBackground(false);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetInBackground(false);
            Application::SetBackgroundPause(false);
            SdlEvents::RefreshPause();
            return true;
        case SDL_APP_TERMINATING:
            Debug::Log("The system is ending the app");
            Application::Quit();
            return true;
        case SDL_APP_LOWMEMORY:
            // Android warns from its UI thread while a frame may be running: the caches are
            // freed by the game's thread, at once when it is the caller, else at its next pump.
            if (std::this_thread::get_id() == g_gameThread) {
                FreeCaches();
            } else {
                g_lowMemoryPending = true;
            }
            return true;
        case SDL_RENDER_DEVICE_RESET:
            Debug::LogWarning("The GL context was lost: GPU data is uploaded again");
            Window::contextLost.Raise();
            return true;
        default:
            return false;
    }
}

}  // namespace engine
