#pragma once
// Raises bindable events when a pointer goes down and up on its object: what on-screen buttons
// that act while held (drive, arm) need, where a Button only reports completed clicks.
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

    PersistentEvent& onPointerDown() { return m_onPointerDown; }
    PersistentEvent& onPointerUp() { return m_onPointerUp; }
    bool pressed() const { return m_pressed; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_onPointerDown", m_onPointerDown);
        v.Field("m_onPointerUp", m_onPointerUp);
    }

private:
    PersistentEvent m_onPointerDown;  // raised when a pointer goes down on the object
    PersistentEvent m_onPointerUp;    // raised when that pointer goes up (anywhere)
    bool m_pressed = false;           // a pointer is down on it
};

}  // namespace engine
