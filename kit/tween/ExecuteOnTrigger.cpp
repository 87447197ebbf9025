/*
 * Registers a trigger component and passes each entering collider on, unfiltered, to its
 * listeners.
 */
#include "kit/tween/ExecuteOnTrigger.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(VTCore::Utils::ExecuteOnTrigger)

namespace VTCore::Utils {

void ExecuteOnTrigger::OnTriggerEnter(engine::Collider* other) { m_events.Invoke(other); }

}  // namespace VTCore::Utils
