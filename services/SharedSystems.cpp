/*
 * Converts logging systems to and from their names through one table indexed by the enumerator's
 * value.
 */
#include "services/SharedSystems.h"

namespace VTCore {

namespace {
const char* const kNames[] = {"CORE",      "SAVE_DATA", "USE_STATS",  "AUDIO",         "HAPTICS",
                              "UI",        "INPUT",     "NETWORK",    "NOTIFICATIONS", "ADS",
                              "ANALYTICS", "GAMEPLAY",  "DEBUG_MENU", "MAX_SYSTEMS"};
// This checks the number of names, not their order: index 1 must stay "SAVE_DATA" because both
// functions use the position as the enumerator.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == SharedSystems::COUNT);
}  // namespace

std::string SharedSystems::Name(Systems system) {
    int i = static_cast<int>(system);
    return i >= 0 && i < COUNT ? kNames[i] : "";
}

bool SharedSystems::TryParse(const std::string& name, Systems& system) {
    for (int i = 0; i < COUNT; ++i)
        if (name == kNames[i]) {
            system = static_cast<Systems>(i);
            return true;
        }
    return false;
}

}  // namespace VTCore
