#pragma once
// The core logger: log lines tagged with a logging system, each system with its own switch.
// Errors always pass; the switches silence ordinary lines and warnings.
#include <string_view>

#include "services/SharedSystems.h"

namespace VTCore {

class Debugger {
public:
    // Every switch on: a run logs everything until the debugger settings say otherwise.
    static void Initialise();
    static void SetLoggingEnabled(bool enabled, SharedSystems::Systems system);
    static bool IsLoggingEnabled(SharedSystems::Systems system);

    static void Log(SharedSystems::Systems system, std::string_view message);
    static void LogWarning(SharedSystems::Systems system, std::string_view message);
    static void LogError(SharedSystems::Systems system, std::string_view message);
};

}  // namespace VTCore
