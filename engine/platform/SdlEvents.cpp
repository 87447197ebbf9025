/*
 * Turns SDL events into queued Input calls and into Application and Window calls. Handle picks the
 * action by event type and passes window events on to HandleWindowEvent; pointer positions go
 * through ScaleFor, which relates the window's points to drawable pixels. Focus, minimise and
 * finger numbers live in one static State without a lock. UpdatePause works out the pause from all
 * its causes together, so the end of one cause does not resume the game while another holds. A
 * finger's down event must come before its motion and lift, because it assigns the number they
 * look up.
 */
#include "engine/platform/SdlEvents.h"

#include <SDL2/SDL.h>

#include <map>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

struct State {
    bool focused = true;
    bool minimized = false;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> our small finger id
};

State& S() {
    static State s;
    return s;
}

// If focus is lost and the window is then minimised, restoring it clears only minimized; the
// application stays paused until focus returns too.
void UpdatePause() {
    State& s = S();
    // Application ignores a repeated state, so this may run after every change.
    Application::SetPaused(!s.focused || s.minimized || Application::backgroundPause());
}

// Window points to drawable pixels, and the drawable's height for flipping y.
struct Scale {
    float sx = 1.0f, sy = 1.0f;
    int windowHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
};

Scale ScaleFor(Uint32 windowId) {
    Scale s;
    s.drawableWidth = Screen::width();
    s.drawableHeight = Screen::height();
    s.windowHeight = s.drawableHeight;
    // SDL_WasInit is asked first because the window lookup would open SDL on the desktop. Without
    // video or a known window the Screen size set above stays, with a scale of 1.
    if (SDL_Window* w = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        // A zero size would divide by zero or flatten positions to 0, so the fallback is kept
        // then.
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            s.sx = static_cast<float>(dw) / static_cast<float>(ww);
            s.sy = static_cast<float>(dh) / static_cast<float>(wh);
            s.windowHeight = wh;
            s.drawableWidth = dw;
            s.drawableHeight = dh;
        }
    }
    return s;
}

Vector2 MousePixels(Uint32 windowId, int x, int y) {
    Scale s = ScaleFor(windowId);
    // SDL counts y down from the top and the engine up from the bottom; the -1 puts the last row
    // at 0. With a 640x360 window and a 1280x720 drawable, (10, 359) becomes (20, 0) and (10, 0)
    // becomes (20, 718).
    return {static_cast<float>(x) * s.sx, static_cast<float>(s.windowHeight - 1 - y) * s.sy};
}

// Returns -1 for an unknown finger unless create is set, so a stray motion or lift cannot start a
// touch.
int FingerSlot(SDL_FingerID id, bool create) {
    auto& f = S().fingers;
    auto it = f.find(id);
    if (it != f.end()) return it->second;
    if (!create) return -1;
    // The lowest free number, as phones number their touches.
    int slot = 0;
    // With fingers 0 and 2 still down, the next one gets 1. The search ends because the map is
    // finite.
    for (;;) {
        bool taken = false;
        for (auto& entry : f) taken = taken || entry.second == slot;
        if (!taken) break;
        ++slot;
    }
    f[id] = slot;
    return slot;
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    State& s = S();
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            s.focused = false;
            // Keys and fingers held while focus goes would otherwise stay down for good.
            Input::Reset();
            // A finger still on the screen is now unknown: its motion and lift are ignored until
            // it goes down again.
            s.fingers.clear();
            Application::SetFocused(false);
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            s.focused = true;
            Application::SetFocused(true);
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        // A hidden window counts as minimised, so it pauses even if it keeps the focus.
        case SDL_WINDOWEVENT_HIDDEN:
            s.minimized = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            s.minimized = false;
            UpdatePause();
            Window::RefreshScreen();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            Window::RefreshScreen();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        default:
            break;
    }
}

}  // namespace

// Clears the causes of a pause without calling UpdatePause; RefreshPause or a later event that
// updates the pause applies the result.
void SdlEvents::Reset() {
    State& s = S();
    s.focused = true;
    s.minimized = false;
    Application::SetBackgroundPause(false);
    s.fingers.clear();
}

KeyCode SdlEvents::MapKey(SDL_Keycode k) {
    // These three ranges need KeyCode's letters, digits and function keys to be consecutive, as
    // SDL's are: SDLK_c is SDLK_a + 2 and gives KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // Android's back key arrives as AC_BACK; it is the same device back key.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

void SdlEvents::RefreshPause() { UpdatePause(); }

void SdlEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            // AppLifecycle's watch has acted already; a queue without the watch still pauses.
            Application::SetBackgroundPause(e.type == SDL_APP_WILLENTERBACKGROUND);
            UpdatePause();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat would turn one press into many "down this frame" events.
            if (e.key.repeat) break;
            SDL_Keycode sym = e.key.keysym.sym;
            // Repeats are gone by now, so holding F11 toggles once. The key is still queued below,
            // so Alt+Enter also reaches the game as Return.
            if (down &&
                (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))))
                Window::ToggleFullscreen();
            KeyCode k = MapKey(sym);
            if (k != KeyCode::None) Input::QueueKey(k, down);
            break;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Touches arrive as touches; SDL's mouse copies of them would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueueMousePosition(MousePixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            // Other buttons are dropped before their position is queued.
            if (button < 0) break;
            // Queued before the button, so a click lands at its own place even when no motion
            // event came first.
            Input::QueueMousePosition(MousePixels(e.button.windowID, e.button.x, e.button.y));
            Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports negated values; negating them again gives the usual
            // direction, so a flipped y of -1 scrolls by 1.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueScroll({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may take a new number.
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;  // motion or lift of a finger we never saw go down
            Scale s = ScaleFor(e.tfinger.windowID);
            // Finger coordinates run from 0 to 1 across the window, so the drawable size alone
            // scales them: at 1280x720, (0.25, 0.25) becomes (320, 540).
            Vector2 p(e.tfinger.x * static_cast<float>(s.drawableWidth),
                      (1.0f - e.tfinger.y) * static_cast<float>(s.drawableHeight));
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            Input::QueueTouch(slot, phase, p);
            // Erased only after the Ended touch is queued with its number, which the next finger
            // may then reuse.
            if (e.type == SDL_FINGERUP) S().fingers.erase(e.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
