#pragma once
// What a phone's operating system tells the app, handled the moment SDL learns it. An SDL event
// watch (called inside SDL_PushEvent, before the event waits in the queue) turns
// - will-enter-background into Application::SetPaused(true) (the save store saves on pause) and
//   did-enter-foreground into the end of that pause;
// - did-enter-background / will-enter-foreground into Application::isInBackground (nothing is
//   drawn meanwhile: the surface may be gone);
// - terminating into Application::Quit() (the store saves on quit): the system may kill a
//   background app without another event;
// - low memory into Application::lowMemory, after the unused resources are dropped (on the game's
//   thread: a warning from another thread waits for RunPending, which the event pump calls);
// - a lost GL context (SDL_RENDER_DEVICE_RESET, sent once SDL made a new one) into
//   Window::contextLost, on which the renderer uploads its GPU data again.
// SDL sends the background events and the context reset from its event pump, on the game's
// thread; terminating comes from Android's UI thread while the game's thread is held in the pump
// (the app is in the background), so no frame runs at the same time as these handlers.
#include "engine/core/Rect.h"

union SDL_Event;

namespace engine {

class AppLifecycle {
public:
    // Adds the watch once (Window::Open does; tests may). Needs SDL's events to be initialised.
    static void Install();
    static void Uninstall();
    static bool installed();
    // What the watch does with one event; true when it was a lifecycle event.
    static bool Handle(const SDL_Event& event);
    // On the game's thread: what other threads left for it (a low-memory warning, a safe area).
    static void RunPending();
    // From any thread (the activity's window insets): Screen::SetSafeArea at the next RunPending.
    static void PostSafeArea(Rect area);
};

}  // namespace engine
