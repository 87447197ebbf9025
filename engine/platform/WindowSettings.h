#pragma once
#include <string>

namespace engine {

// How the window opens. The renderer takes vsync and msaaSamples as the starting quality values.
struct WindowSettings {
    std::string title = "Garbage Truck";  // window caption
    int width = 1280;                     // window size in screen points (the drawable may be larger on HiDPI)
    int height = 720;
    bool fullscreen = false;  // desktop-sized fullscreen; F11 or Alt+Enter toggles it
    bool resizable = true;
    bool vsync = true;     // wait for the display refresh on each swap
    int msaaSamples = -1;  // 0, 2, 4, 8 multisampling; -1 keeps the quality settings' value
};

}  // namespace engine
