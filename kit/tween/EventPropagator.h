#pragma once
// Forwards a named event (from an animation event or any other sender bound by name) to the
// listeners set in the scene.
#include <string>

#include "engine/core/PersistentEvent.h"
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

class EventPropagator : public BaseBehaviour {
public:
    using StringEvent = engine::PersistentEventT<std::string>;

    void PropagateEvent(std::string eventName) { m_event.Invoke(eventName); }
    StringEvent& event() { return m_event; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_event", m_event);
        v.Action("PropagateEvent", &EventPropagator::PropagateEvent);
    }

private:
    StringEvent m_event;  // listeners taking the event name, set in the scene
};

}  // namespace VTCore::Utils
