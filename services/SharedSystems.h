#pragma once
// The logging systems of the core logger, each with its own switch (Debugger::SetLoggingEnabled).
#include <string>

namespace VTCore {

class SharedSystems {
public:
    enum class Systems {
        CORE = 0,
        SAVE_DATA,
        USE_STATS,
        AUDIO,
        HAPTICS,
        UI,
        INPUT,
        NETWORK,
        NOTIFICATIONS,
        ADS,
        ANALYTICS,
        GAMEPLAY,
        DEBUG_MENU,
        MAX_SYSTEMS
    };
    static constexpr int COUNT = static_cast<int>(Systems::MAX_SYSTEMS) + 1;  // every enumerator, MAX_SYSTEMS included

    // The enumerator's name ("SAVE_DATA"); "" for a number outside the enumeration.
    static std::string Name(Systems system);
    // Exact-name lookup; false when no enumerator has that name.
    static bool TryParse(const std::string& name, Systems& system);
};

}  // namespace VTCore
