/*
 * Schedules the object's destruction from Awake or from Start; m_onAwake is read in both, so set
 * it beforehand.
 */
#include "kit/tween/KillMePlease.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(VTCore::Utils::KillMePlease)

namespace VTCore::Utils {

void KillMePlease::Awake() {
    if (m_onAwake) engine::Object::Destroy(gameObject(), m_killTime);
}

void KillMePlease::Start() {
    if (!m_onAwake) engine::Object::Destroy(gameObject(), m_killTime);
}

}  // namespace VTCore::Utils
