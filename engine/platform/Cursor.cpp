#include "engine/platform/Cursor.h"

#include <SDL.h>

namespace engine {

namespace {
bool g_visible = true;
}

bool Cursor::visible() { return g_visible; }

void Cursor::SetVisible(bool visible) {
    g_visible = visible;
    // Without a video subsystem (headless) there is no cursor to change; the flag still answers.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
