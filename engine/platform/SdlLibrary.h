#pragma once
// Internal to engine/platform: SDL opened by the first call into it rather than when the program
// loads (on the desktop; the phone build links SDL, whose activity loads it first). Debian's SDL
// links the whole windowing and sound stack (X11, Wayland, PulseAudio, ALSA, about fifty
// libraries), which cost most of a headless run's start-up and which such a run never uses.
// SdlEntryPoints.cpp defines the SDL functions the engine and its tests call; each opens the
// library through here on its first call and then calls SDL's own.
namespace engine {

class SdlLibrary {
public:
    // The file the loader opens.
    static constexpr const char* kFileName = "libSDL2-2.0.so.0";

    // Whether the library has been opened; never opens it. A process that never opened it has no
    // window, no audio device and no SDL subsystem started.
    static bool IsLoaded();

    // The address of SDL's function `name`, opening the library first (thread-safe). A missing
    // library or function stops the program with a message that says which: whatever called it
    // needs SDL there, as a program linked to SDL would have needed it to start at all.
    static void* Function(const char* name);
};

}  // namespace engine
