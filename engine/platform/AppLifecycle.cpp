#include "engine/platform/AppLifecycle.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

bool g_installed = false;

int Watch(void*, SDL_Event* event) {
    if (event) AppLifecycle::Handle(*event);
    return 0;
}

}  // namespace

void AppLifecycle::Install() {
    if (g_installed) return;
    SDL_AddEventWatch(&Watch, nullptr);
    g_installed = true;
}

void AppLifecycle::Uninstall() {
    if (!g_installed) return;
    SDL_DelEventWatch(&Watch, nullptr);
    g_installed = false;
}

bool AppLifecycle::installed() { return g_installed; }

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
            Debug::LogWarning("The system is low on memory: unused resources are freed");
            Resources::UnloadUnusedAssets();
            Application::lowMemory.Raise();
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
