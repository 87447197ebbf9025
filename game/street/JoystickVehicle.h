#pragma once
// A small demo vehicle for the touch controls: a virtual joystick on the same object steers it
// across the ground (drag up = forward, +Z), and LaneLeft / LaneRight (bound to a swipe detector)
// slide it one lane over. It stays inside the ground's bounds.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "kit/input/IJoyControllable.h"

class JoystickVehicle : public engine::Behaviour, public VTGameplay::IJoyControllable {
public:
    void ControlChanged(engine::Vector2 offset) override;
    void ControlStop() override;
    void ControlStart() override;
    void Update() override;

    void LaneLeft();
    void LaneRight();
    int lane() const { return m_lane; }
    engine::Vector2 input() const { return m_input; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_maxSpeed", m_maxSpeed);
        v.Field("m_fullDeflection", m_fullDeflection);
        v.Field("m_laneWidth", m_laneWidth);
        v.Field("m_lanes", m_lanes);
        v.Field("m_laneChangeSpeed", m_laneChangeSpeed);
        v.Field("m_halfLength", m_halfLength);
        v.Action("LaneLeft", &JoystickVehicle::LaneLeft);
        v.Action("LaneRight", &JoystickVehicle::LaneRight);
    }

private:
    float m_maxSpeed = 8.0f;          // world units per second at full deflection
    float m_fullDeflection = 0.3f;    // joystick offset (screen widths) that means full speed
    float m_laneWidth = 3.0f;         // world units between lane centres
    int m_lanes = 3;                  // lanes side by side, centred on x = 0
    float m_laneChangeSpeed = 12.0f;  // world units per second while changing lanes
    float m_halfLength = 12.0f;       // the ground runs from -this to +this along Z
    int m_lane = 1;                   // current lane, 0 = leftmost
    engine::Vector2 m_input;          // last joystick offset while held, else zero
    float m_laneOffset = 0.0f;        // sideways steering within the lane, world units
};
