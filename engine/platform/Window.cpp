#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <csignal>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Application.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/SyntheticEvents.h"

namespace engine {

Event<> Window::opened;
Event<> Window::contextClosing;
Event<> Window::contextLost;

namespace {

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowSettings settings;
    std::string screenshot;
    bool fullscreen = false;
    bool videoUp = false;  // SDL's video and the GL library stay loaded once opened (see Open)
};

State& S() {
    static State s;
    return s;
}

// Events must be queued before Input::BeginFrame (order -1000) applies them.
constexpr int kPumpOrder = -2000;

struct Registrar {
    Registrar() {
        World::RegisterModule({"window",
                               [](World& w) {
                                   w.AddHook(
                                       FramePhase::FrameBegin, [] { Window::PumpEvents(); }, kPumpOrder);
                               },
                               nullptr, kPumpOrder});
    }
} g_registrar;

}  // namespace

bool Window::Open(const WindowSettings& settings) {
    State& s = S();
    if (s.window) {
        Debug::LogWarning("Window::Open: the window is already open");
        return true;
    }
#ifdef SDL_HINT_ANDROID_TRAP_BACK_BUTTON
    // The device back key should reach the game as Escape rather than close the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
    if (!s.videoUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window::Open: no video device (") + SDL_GetError() + ")");
        return false;
    }
    // The same OpenGL ES 3.0 path on desktops and phones.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Multisampling is the renderer's (an offscreen target it resolves), so it can change at run time.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (!s.videoUp) {
        // Loaded once for the whole run: SDL would otherwise unload the GL driver with every
        // window, which then loses the driver's own set-up memory each time (and costs a reload).
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            Debug::LogError(std::string("Window::Open: no OpenGL ES library (") + SDL_GetError() + ")");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        s.videoUp = true;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = settings.width > 0 ? settings.width : 1280;
    int height = settings.height > 0 ? settings.height : 720;
    s.window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s.window) {
        Debug::LogError(std::string("Window::Open: the window could not be created (") + SDL_GetError() + ")");
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Debug::LogError(std::string("Window::Open: no OpenGL ES 3.0 context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    s.settings = settings;
    s.settings.width = width;
    s.settings.height = height;
    s.fullscreen = settings.fullscreen;
    SetSwapInterval(settings.vsync ? 1 : 0);
    SdlEvents::Reset();
    AppLifecycle::Install();
    Screen::SetFullScreen(s.fullscreen);
    RefreshScreen();
    Debug::Log("Window opened: " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " (" +
               SDL_GetCurrentVideoDriver() + ")");
    opened.Raise();
    return true;
}

bool Window::IsOpen() { return S().window != nullptr; }

void Window::Close() {
    State& s = S();
    if (!s.window) return;
    // The renderer's buffers and textures belong to this context.
    contextClosing.Raise();
    SDL_GL_MakeCurrent(s.window, nullptr);
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    s.screenshot.clear();
}

void Window::RequestScreenshot(const std::string& path) {
    if (!S().window)
        Debug::LogWarning("Window::RequestScreenshot: no window is open, so '" + path + "' will not be written");
    S().screenshot = path;
}

std::string Window::TakeScreenshotRequest() {
    std::string p;
    std::swap(p, S().screenshot);
    return p;
}

bool Window::fullscreen() { return S().fullscreen; }

void Window::SetFullscreen(bool on) {
    State& s = S();
    if (!s.window || s.fullscreen == on) return;
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Window: fullscreen could not be changed (") + SDL_GetError() + ")");
        return;
    }
    s.fullscreen = on;
    Screen::SetFullScreen(on);
    RefreshScreen();
}

void Window::ToggleFullscreen() { SetFullscreen(!S().fullscreen); }

void Window::SetTitle(const std::string& title) {
    S().settings.title = title;
    if (S().window) SDL_SetWindowTitle(S().window, title.c_str());
}

void Window::GetDrawableSize(int& width, int& height) {
    width = height = 0;
    if (S().window) SDL_GL_GetDrawableSize(S().window, &width, &height);
}

void Window::RefreshScreen() {
    State& s = S();
    if (!s.window) return;
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
    SDL_GetWindowSize(s.window, &ww, &wh);
    if (dw > 0 && dh > 0) Screen::SetSize(dw, dh);
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(s.window);
    // Virtual displays report no dpi; assume the desktop standard, scaled for HiDPI drawables.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f)
        ddpi = 96.0f * (ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f);
    Screen::SetDpi(ddpi);
}

const WindowSettings& Window::settings() { return S().settings; }

void Window::SwapBuffers() {
    if (S().window) SDL_GL_SwapWindow(S().window);
}

bool Window::SetSwapInterval(int interval) {
    if (!S().window) return false;
    if (SDL_GL_SetSwapInterval(interval) == 0) return true;
    // Intervals above one are not offered everywhere; every refresh is the next best.
    return interval > 1 && SDL_GL_SetSwapInterval(1) == 0;
}

void Window::PumpEvents() {
    // Read with or without a window: a headless run has no event queue to carry it.
    if (int signal = QuitSignals::Take()) {
        Debug::Log(std::string("Quitting on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        Application::Quit();
    }
    AppLifecycle::RunPending();
    // Without a window only events pushed by SyntheticEvents can be waiting.
    if (!S().window && !SyntheticEvents::active()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) SdlEvents::Handle(e);
}

}  // namespace engine
