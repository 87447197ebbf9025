#include "engine/platform/QuitSignals.h"

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t g_received = 0;

void Note(int signal) { g_received = signal; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Back to the default after one: a quit that hangs can still be interrupted.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignals::Take() {
    int s = g_received;
    g_received = 0;
    return s;
}

}  // namespace engine
