/*
 * Touch area events start and end a press, and UpdateJoystick turns the pointer's distance from
 * the anchor into steering while it lasts. The anchor serves both the offset and the graphic, so
 * PlaceVisuals follows when it moves. The component listens only while enabled.
 */
#include "kit/input/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "kit/input/CanvasPositioningExtensions.h"

using namespace engine;

namespace VTGameplay {

ENGINE_REGISTER_COMPONENT(VirtualJoystick)

namespace {
Vector3 Pointer() {
    Vector2 p = engine::Input::pointerPosition(0);
    return {p.x, p.y, 0.0f};
}
float ScreenWidth() { return Screen::width() > 0 ? static_cast<float>(Screen::width()) : 1.0f; }
}  // namespace

// Picks the first component on this object that implements IJoyControllable. The result is
// assigned even when it is null, so a target registered from code lasts only if it is registered
// after Start.
void VirtualJoystick::Start() {
    IJoyControllable* own = nullptr;
    for (Component* c : gameObject()->GetComponents<Component>())
        if ((own = dynamic_cast<IJoyControllable*>(c))) break;
    m_controllable = own;
    m_controllableObject = own ? dynamic_cast<Object*>(own) : nullptr;
    m_controllableIsObject = static_cast<bool>(m_controllableObject);
    if (m_uiVisuals) m_uiVisuals->SetActive(false);
}

IJoyControllable* VirtualJoystick::controllable() const {
    // A controllable that is an engine object counts only while it lives.
    if (m_controllableIsObject && !m_controllableObject) return nullptr;
    return m_controllable;
}

// Only engine objects have their lifetime tracked, so any other target must be deregistered before
// it is deleted. Omitting useFixedUpdate switches updates back to frames, whatever the scene had
// set.
void VirtualJoystick::RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate) {
    m_controllable = controllable;
    m_controllableObject = controllable ? dynamic_cast<Object*>(controllable) : nullptr;
    m_controllableIsObject = static_cast<bool>(m_controllableObject);
    m_useFixedUpdate = useFixedUpdate;
}

void VirtualJoystick::DeregisterControllble() {
    m_controllable = nullptr;
    m_controllableObject = nullptr;
    m_controllableIsObject = false;
}

void VirtualJoystick::RegisterUIVisuals(GameObject* uiVIsual) { m_uiVisuals = uiVIsual; }

void VirtualJoystick::OnEnable() { TouchArea::Input.Add(this, &VirtualJoystick::TouchArea_Input); }

void VirtualJoystick::OnDisable() {
    // Once the listener is removed the release can no longer arrive, so the target is stopped
    // here. Clearing m_mouseDown afterwards keeps OnDestroy from stopping it a second time.
    if (m_mouseDown)
        if (IJoyControllable* c = controllable()) c->ControlStop();
    TouchArea::Input.Remove(this, &VirtualJoystick::TouchArea_Input);
    m_mouseDown = false;
    m_moving = false;
}

void VirtualJoystick::OnDestroy() {
    if (m_mouseDown)
        if (IJoyControllable* c = controllable()) c->ControlStop();
}

void VirtualJoystick::TouchArea_Input(TouchArea::PressType press) {
    IJoyControllable* c = controllable();
    if (!c) return;
    if (press == TouchArea::PressType::DOWN) {
        m_mouseDown = true;
        c->ControlStart();
        m_initialMousePress = Pointer();
        if (m_uiVisuals) {
            m_uiVisuals->SetActive(true);
            PlaceVisuals();
        }
    } else {
        m_mouseDown = false;
        m_moving = false;
        c->ControlStop();
        if (m_uiVisuals) m_uiVisuals->SetActive(false);
    }
}

void VirtualJoystick::PlaceVisuals() {
    if (!m_uiVisuals || !m_canvas) return;
    // The anchor is kept in screen pixels and converted on each placement. The result is measured
    // from the canvas centre, so the graphic's parent needs its origin there.
    m_uiVisuals->transform()->SetLocalPosition(
        CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas.get(), m_initialMousePress));
}

void VirtualJoystick::Update() {
    // The same flag gates Update and FixedUpdate in opposite senses, so only one of them drives
    // the joystick at a time.
    if (!m_useFixedUpdate) UpdateJoystick();
}

void VirtualJoystick::FixedUpdate() {
    if (m_useFixedUpdate) UpdateJoystick();
}

void VirtualJoystick::UpdateJoystick() {
    IJoyControllable* c = controllable();
    if (!m_mouseDown || !c) return;
    float width = ScreenWidth();
    Vector3 pointer = Pointer();
    Vector3 v = (pointer - m_initialMousePress) / width;
    if (v.magnitude() > m_deadZone)
        m_moving = true;
    else if (!m_moving)
        return;
    // With a width of 1000, a follow distance of 0.3, the anchor at x 100 and the pointer at x
    // 600, the offset of 0.5 is cut to 0.3 and the anchor moves to 600 - 300 = 300.
    if (v.magnitude() > m_followDistance) {
        Vector3 n = v.normalized();
        v = n * m_followDistance;
        m_initialMousePress = pointer - n * (m_followDistance * width);
        PlaceVisuals();
    }
    // The factor is applied after the cut, so the reported length peaks at the follow distance
    // times the factor, 0.3 with the defaults.
    c->ControlChanged({v.x * m_factor, v.y * m_factor});
}

}  // namespace VTGameplay
