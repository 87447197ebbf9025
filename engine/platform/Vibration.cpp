#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/SdlLibrary.h"

namespace engine {

namespace {
SDL_GameController* g_controller = nullptr;

// The first controller that reports rumble, opened on demand; a controller that went away is dropped.
SDL_GameController* RumbleController() {
    if (g_controller && SDL_GameControllerGetAttached(g_controller)) return g_controller;
    if (g_controller) {
        SDL_GameControllerClose(g_controller);
        g_controller = nullptr;
    }
    // Only once SDL is in use for a window or a sound device: a run without either (headless) has
    // no player holding a controller, and opening SDL and its controller subsystem for the question
    // would cost more than the rest of its start-up.
    if (!SdlLibrary::IsLoaded()) return nullptr;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            g_controller = c;
            return c;
        }
        SDL_GameControllerClose(c);
    }
    return nullptr;
}
}  // namespace

bool Vibration::IsSupported() { return RumbleController() != nullptr; }

void Vibration::Vibrate(uint32_t durationMs, float amplitude) {
    SDL_GameController* c = RumbleController();
    if (!c) return;
    auto strength = static_cast<Uint16>(std::clamp(amplitude, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(c, strength, strength, durationMs);
}

}  // namespace engine
