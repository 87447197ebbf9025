/*
 * Turns activation, the enabled flag and destruction into paired OnEnable and OnDisable calls, and
 * keeps the current World's lists in step. The paths meet in Enable and Disable, where
 * m_enabledActive makes repeated calls harmless.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const { return m_enabled && m_gameObject && m_gameObject->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // Only the flag changes here while inactive or not yet awoken; InternalActivate reads it
    // later.
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || !m_awoken || m_destroying) return;
    if (value)
        Enable();
    else
        Disable();
}

void Behaviour::Enable() {
    if (m_enabledActive) return;
    m_enabledActive = true;
    OnEnable();
    // OnEnable may have disabled us again.
    if (!m_enabledActive) return;
    World* w = World::Current();
    if (!w) return;
    // A behaviour that hasn't started is queued for Start instead of being registered directly.
    if (!m_started)
        w->QueueStart(this);
    else
        w->Register(this);
}

void Behaviour::Disable() {
    if (!m_enabledActive) return;
    // Cleared before OnDisable, so a nested Disable returns at once and an Enable still inside
    // OnEnable sees the change.
    m_enabledActive = false;
    if (World* w = World::Current()) {
        w->Unregister(this);
        w->StopRoutinesOf(this);
    }
    OnDisable();
}

void Behaviour::InternalActivate() {
    Component::InternalActivate();
    // Awake may have deactivated the object or disabled this behaviour.
    if (m_enabled && m_gameObject->activeInHierarchy() && !m_destroying) Enable();
}

void Behaviour::InternalDeactivate() { Disable(); }

void Behaviour::InternalDestroy() {
    // Disabling first puts OnDisable ahead of OnDestroy.
    Disable();
    Component::InternalDestroy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    World* w = World::Current();
    if (!w || !routine.valid()) return {};
    return w->StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (World* w = World::Current()) w->StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    if (World* w = World::Current()) w->StopRoutinesOf(this);
}

}  // namespace engine
