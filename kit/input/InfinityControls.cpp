/*
 * Update reads the pointer each frame and FixedUpdate applies the push, with m_directionVec
 * carrying the direction between them. Releasing the pointer zeroes that vector, which stops both
 * the force and the turning.
 */
#include "kit/input/InfinityControls.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace VTGameplay {

ENGINE_REGISTER_COMPONENT(InfinityControls)

void InfinityControls::Awake() {
    m_body = GetComponent<Rigidbody>();
    m_camera = Camera::main();
}

void InfinityControls::Update() {
    if (!m_camera) m_camera = Camera::main();
    auto viewport = [&] {
        Vector2 p = engine::Input::pointerPosition(0);
        return m_camera ? m_camera->ScreenToViewportPoint({p.x, p.y, 0.0f}) : Vector3{};
    };
    if (engine::Input::GetPointerDown(0)) m_initialMousePress = viewport();
    if (engine::Input::GetPointer(0)) {
        Vector3 d = viewport() - m_initialMousePress;
        d.z = 0.0f;
        // Normalising discards the drag's length, so (0.3, 0.4) becomes (0.6, 0.8) and pushes
        // along (0.6, 0, 0.8). A pointer still at its starting point gives zero instead of a
        // division by zero.
        d = d.sqrMagnitude() > 0.0f ? d.normalized() : Vector3{};
        m_directionVec = {d.x, 0.0f, d.y};
    } else {
        m_directionVec = {};
    }
}

void InfinityControls::FixedUpdate() {
    if (m_directionVec.sqrMagnitude() == 0.0f) return;
    float sign = static_cast<float>(static_cast<int>(m_direction));
    float h = Time::deltaTime();
    if (m_body) m_body->AddForce(m_directionVec * (m_speed * sign * h));
    if (m_setLookAt) {
        // The sign is applied here too, so an inverted object faces its push and not the drag.
        Vector3 look = m_directionVec * sign;
        look.y = 0.0f;
        if (look.sqrMagnitude() > 0.0f) {
            Quaternion target = Quaternion::LookRotation(look);
            // Blending starts from the current rotation, so a weight of 0.5 halves the remaining
            // angle each step: 90, 45, 22.5 degrees.
            transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), target, m_rotationLerp));
        }
    }
}

}  // namespace VTGameplay
