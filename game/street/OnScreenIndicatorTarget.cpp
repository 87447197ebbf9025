/*
 * Registration waits for Start, and m_registered keeps each add matched by one removal.
 */
#include "game/street/OnScreenIndicatorTarget.h"

#include "engine/core/Reflect.h"
#include "game/street/OnScreenIndicators.h"

ENGINE_REGISTER_COMPONENT(OnScreenIndicatorTarget)

void OnScreenIndicatorTarget::Start() {
    m_started = true;
    // The first OnEnable came before Start and returned early, so it is repeated here.
    OnEnable();
}

void OnScreenIndicatorTarget::OnEnable() {
    if (!m_started || m_registered || !OnScreenIndicators::s_currentInstance) return;
    OnScreenIndicators::AddTarget(transform());
    m_registered = true;
}

void OnScreenIndicatorTarget::OnDisable() {
    if (!m_registered) return;
    OnScreenIndicators::RemoveTarget(transform());
    m_registered = false;
}
