#pragma once
// The engine's bridge to Android classes, over JNI: a static int field of a class, a method with
// one int argument on the activity's player view, and a static int method of the activity.
// Every call gets the calling thread's JNI environment from `env` (SDL_AndroidGetJNIEnv on a
// phone), so the bridge may be used from any thread SDL attached. A Java exception thrown by a
// call is cleared and logged; the call then answers its fallback. No JNI type leaks out of here.
#include <string>

namespace engine {

class AndroidBridge {
public:
    // Returns the calling thread's JNIEnv* (as void*), or null when there is none.
    using EnvProvider = void* (*)();

    // `activityClass` in JNI form ("org/example/GameActivity"): its static "playerView()" gives
    // the view (kept as a global reference) and "systemMemoryMB()" the device's memory.
    AndroidBridge(EnvProvider env, std::string activityClass);
    ~AndroidBridge();
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    // The bridge of a phone build: SDL's JNI environment and the game's activity. Null elsewhere.
    static AndroidBridge* Device();

    // A class's static int field ("android.view.HapticFeedbackConstants", "VIRTUAL_KEY"); -1 when
    // there is no such class or field.
    int GetStaticIntField(const std::string& className, const std::string& field);
    // Calls `method(int)` (returning boolean) on the player view; false when it failed or is missing.
    bool CallPlayerViewMethod(const std::string& method, int argument);
    // The activity's static `method()` returning int; `fallback` when it failed.
    int CallActivityStaticInt(const std::string& method, int fallback);

    bool hasView() const { return m_view != nullptr; }

private:
    void* Env() const;

    EnvProvider m_env;            // per-thread JNI environment
    std::string m_activityClass;  // JNI class name of the activity
    void* m_view = nullptr;       // global reference to the player view; null when unavailable
};

}  // namespace engine
