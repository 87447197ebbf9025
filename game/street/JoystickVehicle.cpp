/*
 * The joystick callbacks and lane calls only store input; Update turns it into motion every frame.
 * Forward drive acts on z directly, while x slides toward the current lane's centre plus a small
 * steering offset.
 */
#include "game/street/JoystickVehicle.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(JoystickVehicle)

void JoystickVehicle::ControlChanged(Vector2 offset) { m_input = offset; }
void JoystickVehicle::ControlStop() { m_input = {}; }
void JoystickVehicle::ControlStart() { m_input = {}; }

void JoystickVehicle::LaneLeft() {
    if (m_lane > 0) --m_lane;
}
void JoystickVehicle::LaneRight() {
    if (m_lane < m_lanes - 1) ++m_lane;
}

void JoystickVehicle::Update() {
    float dt = Time::deltaTime();
    // An offset of 0.15 with full deflection at 0.3 gives half speed; the fallback to 1 avoids
    // dividing by zero.
    Vector2 v = m_input / (m_fullDeflection > 0.0f ? m_fullDeflection : 1.0f);
    if (v.magnitude() > 1.0f) v = v.normalized();
    Vector3 p = transform()->position();
    // Forward and back along the lanes; sideways only within the lane.
    p.z = Mathf::Clamp(p.z + v.y * m_maxSpeed * dt, -m_halfLength, m_halfLength);
    m_laneOffset = Mathf::Clamp(m_laneOffset + v.x * m_maxSpeed * 0.5f * dt, -m_laneWidth * 0.4f, m_laneWidth * 0.4f);
    // Three lanes of width 3 have centres at -3, 0 and 3, and steering adds at most 1.2 either
    // way.
    float laneX = (static_cast<float>(m_lane) - static_cast<float>(m_lanes - 1) / 2.0f) * m_laneWidth + m_laneOffset;
    p.x = Mathf::MoveTowards(p.x, laneX, m_laneChangeSpeed * dt);
    transform()->SetPosition(p);
    // Below a tenth of full deflection the heading is kept, as a near-zero vector gives no
    // direction to face.
    if (v.sqrMagnitude() > 0.01f)
        transform()->SetRotation(
            Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(Vector3(v.x, 0.0f, v.y)), 0.2f));
}
