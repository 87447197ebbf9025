/*
 * Registers the flat-scene trigger component, which passes each entering collider unfiltered to
 * its own listeners.
 */
#include "kit/tween/ExecuteOnTrigger2D.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(VTCore::Utils::ExecuteOnTrigger2D)

namespace VTCore::Utils {

void ExecuteOnTrigger2D::OnTriggerEnter(engine::Collider* other) { m_events.Invoke(other); }

}  // namespace VTCore::Utils
