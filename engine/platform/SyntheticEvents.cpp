/*
 * Builds SDL mouse, touch and key events by hand and puts them on SDL's event queue. Each input
 * call fills a zeroed event, converts its position or key and ends in Push, which first has Ready
 * start the event subsystem if needed. Ready also sets the one shared flag, which active()
 * reports.
 */
#include "engine/platform/SyntheticEvents.h"

#include <SDL2/SDL.h>

#include "engine/core/Debug.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Set by Ready once the queue is usable and not cleared afterwards.
bool g_active = false;

bool Ready() {
    if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SyntheticEvents: no event queue (") + SDL_GetError() + ")");
        return false;
    }
    g_active = true;
    return true;
}

void Push(SDL_Event& e) {
    if (!Ready()) return;
    e.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&e) < 0) Debug::LogError(std::string("SyntheticEvents: ") + SDL_GetError());
}

// The window's point for a pixel; without a window points and pixels are the same.
void ToWindow(Vector2 pixel, int& x, int& y) {
    // SDL counts rows from the top, so the row is mirrored: at height 720, y 0 becomes 719 and y
    // 719 becomes 0. Fractions are cut off, not rounded.
    x = static_cast<int>(pixel.x);
    y = Screen::height() - 1 - static_cast<int>(pixel.y);
}

// The range arithmetic needs letters and digits to be contiguous in KeyCode, as they are in SDL:
// KeyCode::C gives SDLK_a + 2. A key without a mapping is still pushed, as SDLK_UNKNOWN.
SDL_Keycode ToSdl(KeyCode k) {
    int i = static_cast<int>(k);
    if (k >= KeyCode::A && k <= KeyCode::Z) return SDLK_a + (i - static_cast<int>(KeyCode::A));
    if (k >= KeyCode::Alpha0 && k <= KeyCode::Alpha9) return SDLK_0 + (i - static_cast<int>(KeyCode::Alpha0));
    switch (k) {
        case KeyCode::Space:
            return SDLK_SPACE;
        case KeyCode::Escape:
            return SDLK_ESCAPE;
        case KeyCode::Return:
            return SDLK_RETURN;
        case KeyCode::LeftArrow:
            return SDLK_LEFT;
        case KeyCode::RightArrow:
            return SDLK_RIGHT;
        case KeyCode::UpArrow:
            return SDLK_UP;
        case KeyCode::DownArrow:
            return SDLK_DOWN;
        default:
            return SDLK_UNKNOWN;
    }
}

}  // namespace

bool SyntheticEvents::active() { return g_active; }

void SyntheticEvents::MouseMove(Vector2 pixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    ToWindow(pixel, e.motion.x, e.motion.y);
    Push(e);
}

void SyntheticEvents::MouseButton(Vector2 pixel, bool down, int button) {
    MouseMove(pixel);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ToWindow(pixel, e.button.x, e.button.y);
    Push(e);
}

void SyntheticEvents::Touch(long fingerId, Finger phase, Vector2 pixel) {
    SDL_Event e{};
    e.type = phase == Finger::Down ? SDL_FINGERDOWN : phase == Finger::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    // SDL's finger positions are fractions of the window from the top left. On a 1280x720 screen,
    // pixel (320, 180) becomes (0.25, 0.75). The fallback of 1 avoids dividing by zero when there
    // is no size.
    float w = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
    float h = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
    e.tfinger.x = pixel.x / w;
    e.tfinger.y = 1.0f - pixel.y / h;
    e.tfinger.pressure = phase == Finger::Up ? 0.0f : 1.0f;
    Push(e);
}

void SyntheticEvents::Key(KeyCode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the key symbol is filled in; scancode and modifiers stay zero.
    e.key.keysym.sym = ToSdl(key);
    Push(e);
}

}  // namespace engine
