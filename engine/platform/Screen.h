#pragma once
#include "engine/core/Rect.h"

namespace engine {

// The output surface: the window's drawable size, or the headless size (1280x720 by default).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static bool fullScreen();
    // Set by the window (or by tests and headless runs).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void SetFullScreen(bool fullScreen);
};

}  // namespace engine
