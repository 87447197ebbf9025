/*
 * Touch area events open and close a press, and Update reports the pointer's offset from the
 * anchor in between. Steering calls go through controllable(), so nothing is sent when no target
 * is registered or its engine object is gone.
 */
#include "kit/input/OffsetControl.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace VTGameplay {

ENGINE_REGISTER_COMPONENT(OffsetControl)

namespace {
Vector3 Pointer() {
    Vector2 p = engine::Input::pointerPosition(0);
    return {p.x, p.y, 0.0f};
}
}  // namespace

// The event is static and shared by the whole process, so the listener added here has to be
// removed in OnDestroy.
void OffsetControl::Awake() { TouchArea::Input.Add(this, &OffsetControl::TouchArea_Input); }
void OffsetControl::OnDestroy() { TouchArea::Input.Remove(this, &OffsetControl::TouchArea_Input); }

IOffsetControllable* OffsetControl::controllable() const {
    if (m_controllableIsObject && !m_controllableObject) return nullptr;
    return m_controllable;
}

void OffsetControl::RegisterControllable(IOffsetControllable* controllable) {
    m_controllable = controllable;
    // A target that is not an engine object leaves the reference null and the flag false. Its
    // lifetime is then not tracked, so it must be deregistered before it is deleted.
    m_controllableObject = controllable ? dynamic_cast<Object*>(controllable) : nullptr;
    m_controllableIsObject = static_cast<bool>(m_controllableObject);
}

void OffsetControl::DeregisterControllble() {
    m_controllable = nullptr;
    m_controllableObject = nullptr;
    m_controllableIsObject = false;
}

void OffsetControl::ResetOffset() {
    // m_moving is kept, so a drag that has already left the dead zone goes on reporting small
    // offsets from the new anchor.
    if (m_mouseDown) m_initialMousePress = Pointer();
}

void OffsetControl::TouchArea_Input(TouchArea::PressType press) {
    IOffsetControllable* c = controllable();
    if (!c) return;
    if (press == TouchArea::PressType::DOWN) {
        m_mouseDown = true;
        c->ControlStart();
        m_initialMousePress = Pointer();
    } else {
        m_mouseDown = false;
        m_moving = false;
        c->ControlStop();
    }
}

void OffsetControl::Update() {
    IOffsetControllable* c = controllable();
    if (!m_mouseDown || !c) return;
    float width = Screen::width() > 0 ? static_cast<float>(Screen::width()) : 1.0f;
    // On a screen 1000 pixels wide, a 30 pixel drag is 0.03 and stays inside the default dead zone
    // of 0.05, while 60 pixels is 0.06 and starts the reports.
    Vector3 v = (Pointer() - m_initialMousePress) / width;
    if (v.magnitude() > m_deadZone)
        m_moving = true;
    else if (!m_moving)
        return;
    c->ControlChanged({v.x * m_factor, v.y * m_factor});
}

}  // namespace VTGameplay
