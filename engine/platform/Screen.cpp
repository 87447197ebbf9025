/*
 * Holds the output surface's facts in one process-wide record that the setters overwrite and the
 * getters read, without locking or telling readers of a change.
 */
#include "engine/platform/Screen.h"

namespace engine {

namespace {
struct State {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool hasSafeArea = false;
    Rect safeArea;
    bool fullScreen = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() {
    auto& s = S();
    // Until SetSafeArea is called, this follows the current size: 1280x720 gives {0, 0, 1280,
    // 720}.
    return s.hasSafeArea ? s.safeArea : Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetSize(int w, int h) {
    // Sizes below 1 become 1, so dividing by them stays possible.
    S().width = w > 0 ? w : 1;
    S().height = h > 0 ? h : 1;
}
void Screen::SetDpi(float d) { S().dpi = d; }
void Screen::SetSafeArea(Rect r) {
    S().hasSafeArea = true;
    S().safeArea = r;
}
void Screen::SetFullScreen(bool f) { S().fullScreen = f; }

}  // namespace engine
