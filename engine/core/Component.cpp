/*
 * Forwards a component's identity queries to its game object, with fallbacks when detached, and
 * pairs Awake with OnDestroy.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return m_gameObject ? m_gameObject->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return m_gameObject ? m_gameObject->tag() : untagged;
}

bool Component::CompareTag(const std::string& t) const { return tag() == t; }

void Component::InternalActivate() {
    if (!m_awoken) {
        // Set before the call, so reactivation from inside Awake can't run it twice.
        m_awoken = true;
        Awake();
    }
}

void Component::InternalDeactivate() {}

void Component::InternalDestroy() {
    // A component that never awoke gets no OnDestroy.
    if (m_awoken) OnDestroy();
}

}  // namespace engine
