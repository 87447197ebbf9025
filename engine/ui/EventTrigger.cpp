#include "engine/ui/EventTrigger.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger)

void EventTrigger::OnPointerDown(PointerEventData&) {
    m_pressed = true;
    m_onPointerDown.Invoke();
}

void EventTrigger::OnPointerUp(PointerEventData&) {
    if (!m_pressed) return;
    m_pressed = false;
    m_onPointerUp.Invoke();
}

void EventTrigger::OnDisable() {
    // A button hidden while held must not stay held.
    if (!m_pressed) return;
    m_pressed = false;
    m_onPointerUp.Invoke();
}

}  // namespace engine
