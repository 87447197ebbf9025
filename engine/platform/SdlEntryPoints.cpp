// The SDL functions the engine, the game and their tests call, defined here so that the desktop
// program does not link SDL (see SdlLibrary.h). Each opens the library on its first call, looks its
// own function up once and calls it; nothing else changes for the caller. A call to an SDL function
// missing here fails to link ("undefined reference to SDL_..."): add it to the list.
// The phone build links SDL itself and compiles none of this.
#if !defined(__ANDROID__)

#include <SDL.h>

#include "engine/platform/SdlLibrary.h"

using engine::SdlLibrary;

// Defines a function with SDL's own name and C linkage, so callers compiled against SDL.h link to
// it unchanged. The local static makes the lookup run once, and threads that arrive together on
// the first call wait for it. Its pointer type comes from SDL's declaration, so it cannot drift
// from the header. No null check is needed, because SdlLibrary::Function ends the process when the
// library or the function is missing. params and args carry their own parentheses, and args must
// repeat the parameter names in order. Returning real's result also works for void functions, as
// C++ allows returning a void expression.
#define GT_SDL_FORWARD(ret, name, params, args)                                                    \
    extern "C" ret SDLCALL name params {                                                           \
        static const auto real = reinterpret_cast<decltype(&::name)>(SdlLibrary::Function(#name)); \
        return real args;                                                                          \
    }

// Subsystems. Before the library is opened nothing is started, so asking or stopping needs no SDL.
extern "C" Uint32 SDLCALL SDL_WasInit(Uint32 flags) {
    // 0 is SDL's own answer when no subsystem is started. Without this test the mere question
    // would load the library, and a run without window or sound would need SDL installed. ScaleFor
    // in SdlEvents.cpp relies on it by asking here before it looks up a window.
    if (!SdlLibrary::IsLoaded()) return 0;
    // Stands after the test so that the lookup, which opens the library, waits until something
    // else has opened it. An early call returns before reaching the static, so a later one still
    // finds the real function.
    static const auto real = reinterpret_cast<decltype(&::SDL_WasInit)>(SdlLibrary::Function("SDL_WasInit"));
    return real(flags);
}
// Shutdown code may call this whether or not a subsystem was ever started: with the library still
// closed it returns without loading SDL just to stop nothing.
extern "C" void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
    if (!SdlLibrary::IsLoaded()) return;
    // The lookup asks the opened library's handle, so it finds SDL's function and not this one of
    // the same name, which would call itself without end.
    static const auto real =
        reinterpret_cast<decltype(&::SDL_QuitSubSystem)>(SdlLibrary::Function("SDL_QuitSubSystem"));
    real(flags);
}
extern "C" const char* SDLCALL SDL_GetError(void) {
    // An empty string, as SDL gives when no error is set, and not null, so callers can append the
    // result to a message. A failure to open the library never shows up here, because SdlLibrary
    // prints it to stderr and ends the process.
    if (!SdlLibrary::IsLoaded()) return "";
    static const auto real = reinterpret_cast<decltype(&::SDL_GetError)>(SdlLibrary::Function("SDL_GetError"));
    return real();
}
// Unlike the three functions above, the entries from here on open the library if it is still
// closed, so code that must run without SDL has to ask SDL_WasInit first. Each signature must
// repeat the one in SDL.h, since a differing one conflicts with that declaration and does not
// compile.
GT_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
GT_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
GT_SDL_FORWARD(void, SDL_free, (void* mem), (mem))

// Video and GL.
GT_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
GT_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
GT_SDL_FORWARD(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
GT_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
GT_SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
GT_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
GT_SDL_FORWARD(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
GT_SDL_FORWARD(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
               (displayIndex, ddpi, hdpi, vdpi))
GT_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
GT_SDL_FORWARD(int, SDL_ShowCursor, (int toggle), (toggle))
GT_SDL_FORWARD(int, SDL_GL_LoadLibrary, (const char* path), (path))
GT_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
GT_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
GT_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
GT_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
GT_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
GT_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
GT_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))

// Events.
GT_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
GT_SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event))
GT_SDL_FORWARD(void, SDL_FlushEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))
GT_SDL_FORWARD(void, SDL_AddEventWatch, (SDL_EventFilter filter, void* userdata), (filter, userdata))
GT_SDL_FORWARD(void, SDL_DelEventWatch, (SDL_EventFilter filter, void* userdata), (filter, userdata))
GT_SDL_FORWARD(Uint32, SDL_GetTicks, (void), ())

// Audio.
GT_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
               (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes))
GT_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
GT_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
GT_SDL_FORWARD(int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len), (dev, data, len))
GT_SDL_FORWARD(Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev))

// Game controllers (rumble).
GT_SDL_FORWARD(int, SDL_NumJoysticks, (void), ())
GT_SDL_FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
GT_SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
GT_SDL_FORWARD(void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
GT_SDL_FORWARD(SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController * gamecontroller), (gamecontroller))
GT_SDL_FORWARD(SDL_bool, SDL_GameControllerHasRumble, (SDL_GameController * gamecontroller), (gamecontroller))
GT_SDL_FORWARD(int, SDL_GameControllerRumble,
               (SDL_GameController * gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble,
                Uint32 duration_ms),
               (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))

// Files and streams, system facts.
GT_SDL_FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
GT_SDL_FORWARD(SDL_RWops*, SDL_AllocRW, (void), ())
GT_SDL_FORWARD(void, SDL_FreeRW, (SDL_RWops * area), (area))
GT_SDL_FORWARD(Sint64, SDL_RWsize, (SDL_RWops * context), (context))
GT_SDL_FORWARD(size_t, SDL_RWread, (SDL_RWops * context, void* ptr, size_t size, size_t maxnum),
               (context, ptr, size, maxnum))
GT_SDL_FORWARD(int, SDL_RWclose, (SDL_RWops * context), (context))
GT_SDL_FORWARD(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
GT_SDL_FORWARD(SDL_Locale*, SDL_GetPreferredLocales, (void), ())
GT_SDL_FORWARD(const char*, SDL_GetPlatform, (void), ())
GT_SDL_FORWARD(int, SDL_GetCPUCount, (void), ())
GT_SDL_FORWARD(int, SDL_GetSystemRAM, (void), ())

#endif
