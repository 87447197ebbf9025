#pragma once
// Calls the listeners set in the scene with the other collider when one enters this trigger.
#include "engine/core/PersistentEvent.h"
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

class ExecuteOnTrigger : public BaseBehaviour {
public:
    using ColliderEvent = engine::PersistentEventT<engine::Collider*>;

    void OnTriggerEnter(engine::Collider* other) override;
    ColliderEvent& events() { return m_events; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_events", m_events);
    }

private:
    ColliderEvent m_events;  // listeners taking the entering collider
};

}  // namespace VTCore::Utils
