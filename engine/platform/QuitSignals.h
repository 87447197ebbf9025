#pragma once
// SIGINT and SIGTERM as a request to quit: the handler only notes the signal, and the next frame's
// event pump turns it into Application::Quit, so a terminal's Ctrl-C or a service manager's stop
// ends the run through the normal quit (which saves), headless or windowed. A second signal of
// the same kind while the quit runs ends the process at once.
namespace engine {

class QuitSignals {
public:
    // Installs the handlers (the executable does this; tests and tools keep the default ones).
    static void Install();
    // The signal number received since the last call, or 0; clears it.
    static int Take();
};

}  // namespace engine
