/*
 * Keeps the process-wide application state in one struct, reached through S(), and passes changes
 * on. Focus changes raise an event and pause changes are broadcast to the current world, both only
 * when the value really changes. The background flags are merely stored for others to read.
 * Quitting works with or without a world; when there is one, its own quit state decides. Folder
 * paths are left to DataFolders, and reachability is probed unless an answer was fixed.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#if defined(__ANDROID__)
#include <SDL_locale.h>
#include <SDL_stdinc.h>
#endif
#include <cstring>
#include <optional>

#include "engine/core/DataFolders.h"
#include "engine/core/World.h"
#include "engine/platform/InternetReachability.h"

namespace engine {

Event<bool> Application::focusChanged;
Event<> Application::quitting;
Event<> Application::lowMemory;

namespace {

// The language name of a POSIX locale such as "de_DE.UTF-8"; English when unknown.
std::string LanguageFromLocale(const char* locale) {
    struct Entry {
        const char* code;
        const char* name;
    };
    static const Entry kLanguages[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},   {"cs", "Czech"},
        {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},   {"et", "Estonian"},
        {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},    {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"hu", "Hungarian"}, {"is", "Icelandic"},
        {"id", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},  {"ko", "Korean"},
        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"}, {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},
        {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
        {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    // Two characters are the minimum for a code, and they guarantee that locale[2] below is at
    // worst the terminator. The "C" locale ends here as English.
    if (!locale || std::strlen(locale) < 2) return "English";
    // The code must be followed by the end or a separator: "de_DE.UTF-8" matches "de", while
    // "fil_PH" does not match "fi", since its third character is a letter, and falls through to
    // English.
    for (const Entry& e : kLanguages)
        if (std::strncmp(locale, e.code, 2) == 0 &&
            (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.' || locale[2] == '@' || locale[2] == '-'))
            return e.name;
    return "English";
}

std::string LanguageFromEnvironment() {
#if defined(__ANDROID__)
    // A phone has no locale variables: SDL asks the system for the user's languages.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list is ordered by preference, so the first entry counts. The name is made into a
        // string of its own before the list is freed.
        std::string language = locales[0].language ? LanguageFromLocale(locales[0].language) : "English";
        SDL_free(locales);
        return language;
    }
#endif
    // LC_ALL overrides the others, as in POSIX, and an empty variable counts as unset. The first
    // non-empty one decides even if its language is unknown: LC_ALL=C with LANG=de_DE gives
    // English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageFromLocale(v);
    }
    return "English";
}

// `paused` is the state last sent to the world; `backgroundPause` is only one cause of it.
// `background` is separate again: it tells that nothing should be drawn.
struct State {
    bool focused = true;
    bool paused = false;
    bool backgroundPause = false;
    bool background = false;
    bool quitting = false;
    int targetFrameRate = -1;
    std::optional<NetworkReachability> reachability;  // set by SetInternetReachability; none: probe
    std::string language = LanguageFromEnvironment();
};

// A local static is built on first use, so static initialisers of other files can already call
// Application. The language is read from the system at that moment and not again.
State& S() {
    static State s;
    return s;
}

}  // namespace

const std::string& Application::version() {
    static const std::string v = "0.0.1.0";
    return v;
}

const std::string& Application::productName() {
    static const std::string v = "Garbage Truck";
    return v;
}

const std::string& Application::companyName() {
    static const std::string v = "Garbage Truck Team";
    return v;
}

const std::string& Application::identifier() {
    static const std::string v = "org.garbagetruck.game";
    return v;
}

const std::string& Application::dataPath() { return DataFolders::assets(); }
const std::string& Application::persistentDataPath() { return DataFolders::persistent(); }
void Application::SetDataPath(const std::string& path) { DataFolders::SetAssets(path); }
void Application::SetPersistentDataPath(const std::string& path) { DataFolders::SetPersistent(path); }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isMobilePlatform() { return platform() == RuntimePlatform::Android; }

bool Application::isFocused() { return S().focused; }

void Application::SetFocused(bool focused) {
    if (S().focused == focused) return;
    // Stored before the event, so a listener that asks isFocused() gets the new value.
    S().focused = focused;
    focusChanged.Raise(focused);
}

int Application::targetFrameRate() { return S().targetFrameRate; }
// Zero and negative rates all become -1, so readers have a single "usual rate" value to test for.
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps <= 0 ? -1 : fps; }

NetworkReachability Application::internetReachability() {
    // A fixed answer wins; without one, each call probes again and nothing is cached here.
    return S().reachability ? *S().reachability : InternetReachability::Probe();
}
void Application::SetInternetReachability(NetworkReachability r) { S().reachability = r; }
void Application::ResetInternetReachability() { S().reachability.reset(); }

const std::string& Application::systemLanguage() { return S().language; }
void Application::SetSystemLanguage(const std::string& language) {
    // Never left empty: an empty name selects English.
    S().language = language.empty() ? "English" : language;
}

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    // Without a world only the flag changes and nobody is told.
    if (World* w = World::Current()) w->BroadcastPause(paused);
}

bool Application::isPaused() { return S().paused; }

// Does not pause by itself: the caller must run SdlEvents::RefreshPause afterwards, as
// AppLifecycle does.
void Application::SetBackgroundPause(bool paused) { S().backgroundPause = paused; }

bool Application::backgroundPause() { return S().backgroundPause; }

bool Application::isInBackground() { return S().background; }
void Application::SetInBackground(bool background) { S().background = background; }

void Application::Quit() {
    World* w = World::Current();
    // The quit event runs once per run, before the behaviours hear OnApplicationQuit.
    bool first = w ? !w->isQuitting() : !S().quitting;
    // Set before the event is raised, so with no world a listener that calls Quit() again does not
    // raise it a second time.
    S().quitting = true;
    if (first) quitting.Raise();
    if (w) {
        w->BroadcastQuit();
        w->RequestQuit();
    }
}

bool Application::isQuitting() {
    World* w = World::Current();
    // S().quitting is never cleared, so it counts only while there is no world; a current world
    // answers for itself.
    return w ? w->isQuitting() : S().quitting;
}

}  // namespace engine
