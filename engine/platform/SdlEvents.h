#pragma once
// Turns SDL events into engine input and application state: keys, text, mouse and touches
// (pixels, origin bottom-left) become queued Input events; focus loss, minimising and going to
// the background pause the application; closing the window quits; F11 or Alt+Enter toggles
// fullscreen. Engine-internal: only engine/platform includes SDL.
#include <SDL2/SDL_events.h>

#include "engine/platform/Input.h"

namespace engine {

class SdlEvents {
public:
    // Handles one event.
    static void Handle(const SDL_Event& event);
    // The engine key for an SDL key code (KeyCode::None for keys we do not use).
    static KeyCode MapKey(SDL_Keycode key);
    // Forgets focus, minimise and finger state (a new window).
    static void Reset();
    // Pauses or resumes the application after focus, minimise or the background pause changed.
    static void RefreshPause();
};

}  // namespace engine
