#pragma once
// The one game window and its OpenGL ES 3.0 context (SDL). While it is open, every frame starts
// with its events becoming input, pause and quit, and ends with the renderer drawing into it.
// Headless runs never open it: then nothing is drawn and no GL context exists.
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/WindowSettings.h"

namespace engine {

class Window {
public:
    // Opens the window and its GL context; false, with a logged error, when there is no video
    // device or no ES 3.0 context to be had. Sets the Screen size and dpi.
    static bool Open(const WindowSettings& settings);
    static bool IsOpen();
    // Closes the window; the GL objects of the renderer go first (contextClosing).
    static void Close();

    // Writes a PNG of the next rendered frame to `path`.
    static void RequestScreenshot(const std::string& path);
    // The pending screenshot path, cleared by taking it ("" when none). Used by the renderer.
    static std::string TakeScreenshotRequest();

    static bool fullscreen();
    static void SetFullscreen(bool fullscreen);
    static void ToggleFullscreen();
    static void SetTitle(const std::string& title);
    // Size of the GL drawable in pixels (0 x 0 when closed).
    static void GetDrawableSize(int& width, int& height);
    // Re-reads the drawable size and dpi into Screen.
    static void RefreshScreen();
    static const WindowSettings& settings();

    // For the renderer: present the frame; set the swap interval (false when the driver refuses).
    static void SwapBuffers();
    static bool SetSwapInterval(int interval);

    // Drains the platform's event queue into Input, Screen and Application (a frame-begin hook),
    // and quits on a SIGINT or SIGTERM noted by QuitSignals (windowed or not).
    static void PumpEvents();

    // Raised once the window and its context are ready, and just before the context is destroyed
    // (so GL objects can be released).
    static Event<> opened;
    static Event<> contextClosing;
    // The GL context was lost and SDL made a new one: every GL object must be made again.
    static Event<> contextLost;
};

}  // namespace engine
