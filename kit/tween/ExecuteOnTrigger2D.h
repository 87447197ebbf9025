#pragma once
// The flat-game form of ExecuteOnTrigger. Our engine has a single physics world, which flat scenes
// use as well, so this listens to the same trigger contacts.
#include "engine/core/PersistentEvent.h"
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

class ExecuteOnTrigger2D : public BaseBehaviour {
public:
    using Collider2DEvent = engine::PersistentEventT<engine::Collider*>;

    void OnTriggerEnter(engine::Collider* other) override;
    Collider2DEvent& events() { return m_events; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_events", m_events);
    }

private:
    Collider2DEvent m_events;  // listeners taking the entering collider
};

}  // namespace VTCore::Utils
