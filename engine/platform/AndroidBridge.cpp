/*
 * Looks up Java classes, fields and methods by name through JNI and turns a failure into a plain
 * fallback value. The constructor fetches the player view once and keeps it; the other calls look
 * up their class and member anew each time. Each JNI step that may throw is followed by Failed
 * before the next one, because most JNI functions must not be called with an exception pending. On
 * Android the code also sends log lines to SDL and hands the activity's safe area to AppLifecycle.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/Debug.h"

#if __has_include(<jni.h>)
#include <jni.h>
#define GT_HAVE_JNI 1
#endif

#if defined(__ANDROID__)
#include <SDL_log.h>
#include <SDL_system.h>

#include "engine/core/Rect.h"
#include "engine/platform/AppLifecycle.h"
#endif

namespace engine {

#if defined(GT_HAVE_JNI)

namespace {

JNIEnv* AsEnv(void* p) { return static_cast<JNIEnv*>(p); }

// Java class names use dots; JNI wants slashes.
std::string JniName(std::string name) {
    // `name` is a by-value copy, so the caller's string is untouched; a name that already has
    // slashes passes through unchanged.
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

// Clears a pending Java exception; true when there was one (logged with `what`).
bool Failed(JNIEnv* env, const std::string& what) {
    // Call this right after a JNI step and before looking at its result: `Failed(...) || !cls`
    // clears the exception even when the result is null too.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    Debug::LogWarning("Android bridge: " + what + " threw");
    return true;
}

}  // namespace

AndroidBridge::AndroidBridge(EnvProvider env, std::string activityClass)
    : m_env(env), m_activityClass(JniName(std::move(activityClass))) {
    // Any failure below leaves m_view null: the bridge still serves static fields and activity
    // methods, and only the view calls answer false.
    JNIEnv* e = AsEnv(Env());
    if (!e) return;
    jclass cls = e->FindClass(m_activityClass.c_str());
    if (Failed(e, "FindClass " + m_activityClass) || !cls) return;
    jmethodID get = e->GetStaticMethodID(cls, "playerView", "()Landroid/view/View;");
    if (!Failed(e, "playerView lookup") && get) {
        jobject view = e->CallStaticObjectMethod(cls, get);
        if (!Failed(e, "playerView()") && view) {
            // A local reference is valid only on its own thread and until the native call returns;
            // the global one can be used by later calls from other threads, until the destructor
            // deletes it.
            m_view = e->NewGlobalRef(view);
            e->DeleteLocalRef(view);
        }
    }
    e->DeleteLocalRef(cls);
}

AndroidBridge::~AndroidBridge() {
    if (JNIEnv* e = AsEnv(Env()); e && m_view) e->DeleteGlobalRef(static_cast<jobject>(m_view));
}

void* AndroidBridge::Env() const { return m_env ? m_env() : nullptr; }

int AndroidBridge::GetStaticIntField(const std::string& className, const std::string& field) {
    JNIEnv* e = AsEnv(Env());
    if (!e) return -1;
    std::string name = JniName(className);
    jclass cls = e->FindClass(name.c_str());
    if (Failed(e, "FindClass " + name) || !cls) return -1;
    int value = -1;
    // "I" is the JNI signature of int: a field of that name with another type counts as not found
    // and gives -1.
    jfieldID id = e->GetStaticFieldID(cls, field.c_str(), "I");
    if (!Failed(e, name + "." + field) && id) {
        value = e->GetStaticIntField(cls, id);
        // After an exception the returned value means nothing, so it is replaced by the fallback.
        if (Failed(e, name + "." + field)) value = -1;
    }
    // Freed by hand because a native thread that does not return to Java would keep piling up
    // local references.
    e->DeleteLocalRef(cls);
    return value;
}

bool AndroidBridge::CallPlayerViewMethod(const std::string& method, int argument) {
    JNIEnv* e = AsEnv(Env());
    if (!e || !m_view) return false;
    jobject view = static_cast<jobject>(m_view);
    jclass cls = e->GetObjectClass(view);
    // "(I)Z" means one int in, boolean out; an overload with other types is not found. The class
    // is taken from the object itself, so methods of the view's actual subclass are reachable.
    jmethodID id = cls ? e->GetMethodID(cls, method.c_str(), "(I)Z") : nullptr;
    bool ok = false;
    if (!Failed(e, method + " lookup") && id) {
        ok = e->CallBooleanMethod(view, id, static_cast<jint>(argument)) == JNI_TRUE;
        if (Failed(e, method)) ok = false;
    }
    if (cls) e->DeleteLocalRef(cls);
    return ok;
}

int AndroidBridge::CallActivityStaticInt(const std::string& method, int fallback) {
    JNIEnv* e = AsEnv(Env());
    if (!e) return fallback;
    jclass cls = e->FindClass(m_activityClass.c_str());
    if (Failed(e, "FindClass " + m_activityClass) || !cls) return fallback;
    int value = fallback;
    jmethodID id = e->GetStaticMethodID(cls, method.c_str(), "()I");
    if (!Failed(e, method + " lookup") && id) {
        jint v = e->CallStaticIntMethod(cls, id);
        // `v` is taken over only once the call is known not to have thrown; otherwise `fallback`
        // stays.
        if (!Failed(e, method)) value = v;
    }
    e->DeleteLocalRef(cls);
    return value;
}

#else  // no JNI headers: a bridge that reaches nothing

AndroidBridge::AndroidBridge(EnvProvider env, std::string activityClass)
    : m_env(env), m_activityClass(std::move(activityClass)) {}
AndroidBridge::~AndroidBridge() = default;
void* AndroidBridge::Env() const { return nullptr; }
// These stubs give the same answers as a failed JNI call, so callers need no platform check of
// their own.
int AndroidBridge::GetStaticIntField(const std::string&, const std::string&) { return -1; }
bool AndroidBridge::CallPlayerViewMethod(const std::string&, int) { return false; }
int AndroidBridge::CallActivityStaticInt(const std::string&, int fallback) { return fallback; }

#endif

// The local static is built once, on the first call, even if threads race for it, and is never
// deleted. The view is fetched during that first call, with the calling thread's JNI environment;
// without one, hasView() stays false.
AndroidBridge* AndroidBridge::Device() {
#if defined(__ANDROID__)
    // The activity of android/app (derived from SDL's); lives as long as the process.
    static AndroidBridge* bridge =
        new AndroidBridge([]() -> void* { return SDL_AndroidGetJNIEnv(); }, "org/gtteam/garbagetruck/GameActivity");
    return bridge;
#else
    return nullptr;
#endif
}

}  // namespace engine

#if defined(__ANDROID__)
namespace {

// Android drops stderr: every log line goes to SDL_Log (logcat), with its level.
void LogToSdl(engine::LogType type, const std::string& message) {
    // Info is the level for whatever the two checks below do not raise.
    SDL_LogPriority p = SDL_LOG_PRIORITY_INFO;
    if (type == engine::LogType::Warning) p = SDL_LOG_PRIORITY_WARN;
    if (type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception)
        p = SDL_LOG_PRIORITY_ERROR;
    // The text goes in as an argument, not as the format, so a percent sign in a message is
    // printed as it is.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, p, "%s", message.c_str());
}

// The global instance installs the sink during static initialisation, so no start-up code has to
// call it.
struct AndroidLog {
    AndroidLog() {
        engine::Debug::SetEchoSink(&LogToSdl);
        engine::Debug::SetEchoLevel(engine::LogType::Log);
    }
} g_androidLog;

}  // namespace

// The activity's window insets (pixels from the bottom-left), from its UI thread.
extern "C" JNIEXPORT void JNICALL Java_org_gtteam_garbagetruck_GameActivity_nativeSetSafeArea(JNIEnv*, jclass, jint x,
                                                                                              jint y, jint width,
                                                                                              jint height) {
    // Only stores the rectangle, as this is the UI thread; the game's thread applies it in
    // AppLifecycle::RunPending. A newer call replaces one still waiting.
    engine::AppLifecycle::PostSafeArea(engine::Rect{static_cast<float>(x), static_cast<float>(y),
                                                    static_cast<float>(width), static_cast<float>(height)});
}
#endif
