/*
 * Asks the engine for reachability on each call and caches nothing.
 */
#include "services/NetworkSettings.h"

#include "engine/platform/Application.h"

namespace VTCore {

bool NetworkSettings::IsAirplaneMode() const {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace VTCore
