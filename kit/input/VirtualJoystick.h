#pragma once
// A floating joystick: a press anywhere on a touch area sets the anchor under the finger, the drag
// from it (in screen widths) steers the controllable. Beyond the follow distance the anchor is
// pulled after the finger, so letting it drift back never needs a long way home. Offsets inside
// the dead zone are not reported until the drag has left it once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "kit/input/IJoyControllable.h"
#include "kit/input/TouchArea.h"

namespace engine {
class GameObject;
}

namespace VTGameplay {

class VirtualJoystick : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    void RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate = false);
    void DeregisterControllble();
    void RegisterUIVisuals(engine::GameObject* uiVIsual);
    void UpdateJoystick();

    IJoyControllable* controllable() const;
    engine::Vector3 anchor() const { return m_initialMousePress; }
    bool mouseDown() const { return m_mouseDown; }
    bool moving() const { return m_moving; }
    float followDistance() const { return m_followDistance; }
    void SetFollowDistance(float v) { m_followDistance = v; }
    void SetDeadZone(float v) { m_deadZone = v; }
    void SetFactor(float v) { m_factor = v; }
    void SetCanvas(engine::Canvas* c) { m_canvas = c; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_followDistance", m_followDistance);
        v.Field("m_deadZone", m_deadZone);
        v.Field("m_factor", m_factor);
        v.Field("m_canvas", m_canvas);
        v.Field("m_uiVisuals", m_uiVisuals);
        v.Field("m_useFixedUpdate", m_useFixedUpdate);
    }

private:
    void TouchArea_Input(TouchArea::PressType press);
    void PlaceVisuals();

    float m_followDistance = 0.3f;               // screen widths the anchor may lag behind the finger
    float m_deadZone = 0.05f;                    // screen widths of drag before anything is reported
    float m_factor = 1.0f;                       // multiplies the reported offset
    engine::Ref<engine::Canvas> m_canvas;        // canvas of the joystick graphic
    IJoyControllable* m_controllable = nullptr;  // what is steered (checked through m_controllableObject)
    bool m_controllableIsObject = false;  // the controllable is an engine object (then m_controllableObject guards it)
    engine::Ref<engine::Object> m_controllableObject;  // the controllable as an engine object, when it is one
    engine::Ref<engine::GameObject> m_uiVisuals;       // the joystick graphic (optional)
    bool m_mouseDown = false;                          // a press is in progress
    engine::Vector3 m_initialMousePress;               // the anchor, screen pixels
    bool m_moving = false;                             // the drag has left the dead zone since the press
    bool m_useFixedUpdate = false;                     // update in physics steps instead of frames
};

}  // namespace VTGameplay
