#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { LinuxPlayer, Android, WindowsPlayer, OSXPlayer };

class Application {
public:
    static const std::string& version();      // "0.0.1.0"
    static const std::string& productName();  // "Garbage Truck"
    static const std::string& companyName();
    static const std::string& identifier();
    // Read-only data shipped with the game (the assets folder).
    static const std::string& dataPath();
    // Writable per-user folder: $XDG_DATA_HOME/<product> or ~/.local/share/<product>, or --data-dir.
    static const std::string& persistentDataPath();
    static void SetDataPath(const std::string& path);
    static void SetPersistentDataPath(const std::string& path);
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static bool isEditor() { return false; }
    static bool isFocused();
    // Set by the window (or tests) when the app gains or loses focus; raises focusChanged.
    static void SetFocused(bool focused);
    static bool isPlaying() { return true; }
    // Frames per second the loop aims for; -1 (the default) means the platform's usual rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The platform's answer (InternetReachability::Probe on Linux) unless an answer was set.
    static NetworkReachability internetReachability();
    // Fixes the answer: for tests, and for a phone bridge that hears connectivity changes.
    static void SetInternetReachability(NetworkReachability r);
    // Back to asking the platform.
    static void ResetInternetReachability();
    static const std::string& systemLanguage();  // e.g. "English"; from LANG / LC_ALL / LC_MESSAGES
    static void SetSystemLanguage(const std::string& language);

    // Pause/resume (focus loss, minimise) and quit, broadcast to the behaviours of the current world.
    static void SetPaused(bool paused);
    static bool isPaused();
    // The system's background pause (see AppLifecycle); SdlEvents joins it with focus and
    // minimise into SetPaused.
    static void SetBackgroundPause(bool paused);
    static bool backgroundPause();
    // Between did-enter-background and will-enter-foreground: the surface may be gone, so
    // nothing is drawn.
    static bool isInBackground();
    static void SetInBackground(bool background);
    // Raises quitting, broadcasts OnApplicationQuit once and asks the current world's loop to end.
    static void Quit();
    static bool isQuitting();
    static Event<bool> focusChanged;
    static Event<> quitting;
    // The system is short of memory: caches that can be rebuilt are dropped.
    static Event<> lowMemory;
};

}  // namespace engine
