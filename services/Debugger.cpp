/*
 * Filters ordinary lines and warnings by one switch per logging system before they reach the
 * engine's log; errors skip the switches.
 */
#include "services/Debugger.h"

#include <array>

#include "engine/core/Debug.h"

namespace VTCore {

namespace {
std::array<bool, SharedSystems::COUNT>& Switches() {
    // Built on first use with every switch on, so logging works even before Initialise.
    static std::array<bool, SharedSystems::COUNT> s = [] {
        std::array<bool, SharedSystems::COUNT> a{};
        a.fill(true);
        return a;
    }();
    return s;
}
bool InRange(SharedSystems::Systems system) {
    int i = static_cast<int>(system);
    return i >= 0 && i < SharedSystems::COUNT;
}
}  // namespace

// Also turns back on what was switched off earlier, so individual settings must be applied after
// it.
void Debugger::Initialise() { Switches().fill(true); }

void Debugger::SetLoggingEnabled(bool enabled, SharedSystems::Systems system) {
    if (InRange(system)) Switches()[static_cast<size_t>(system)] = enabled;
}

// A system outside the range counts as off, so its lines and warnings are dropped.
bool Debugger::IsLoggingEnabled(SharedSystems::Systems system) {
    return InRange(system) && Switches()[static_cast<size_t>(system)];
}

void Debugger::Log(SharedSystems::Systems system, std::string_view message) {
    if (IsLoggingEnabled(system)) engine::Debug::Log(message);
}

void Debugger::LogWarning(SharedSystems::Systems system, std::string_view message) {
    if (IsLoggingEnabled(system)) engine::Debug::LogWarning(message);
}

void Debugger::LogError(SharedSystems::Systems, std::string_view message) { engine::Debug::LogError(message); }

}  // namespace VTCore
