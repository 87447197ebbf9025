#pragma once
// The drag from where the finger went down, in screen widths, reported to a controllable (a
// joystick without a graphic and without a follow distance). Offsets inside the dead zone are not
// reported until the drag has left it once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "kit/input/IOffsetControllable.h"
#include "kit/input/TouchArea.h"

namespace VTGameplay {

class OffsetControl : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void RegisterControllable(IOffsetControllable* controllable);
    void DeregisterControllble();
    // Moves the anchor to the finger while a press is in progress.
    void ResetOffset();

    engine::Vector3 anchor() const { return m_initialMousePress; }
    bool moving() const { return m_moving; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_deadZone", m_deadZone);
        v.Field("m_factor", m_factor);
    }

private:
    void TouchArea_Input(TouchArea::PressType press);
    IOffsetControllable* controllable() const;

    float m_deadZone = 0.05f;                       // screen widths of drag before anything is reported
    float m_factor = 1.0f;                          // multiplies the reported offset
    IOffsetControllable* m_controllable = nullptr;  // what is steered
    bool m_controllableIsObject = false;  // the controllable is an engine object (then m_controllableObject guards it)
    engine::Ref<engine::Object> m_controllableObject;  // the controllable as an engine object, when it is one
    bool m_mouseDown = false;                          // a press is in progress
    engine::Vector3 m_initialMousePress;               // the anchor, screen pixels
    bool m_moving = false;                             // the drag has left the dead zone since the press
};

}  // namespace VTGameplay
