#pragma once
// Drives the object's rigid body along the drag of pointer 0 from where it went down, as seen by
// the main camera: a drag up the screen pushes towards +Z, a drag right towards +X, at a constant
// force whatever the drag's length; optionally the object turns to face where it is pushed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace VTGameplay {

class InfinityControls : public engine::Behaviour {
public:
    enum class Direction { NON_INVERT = 1, INVERT = -1 };

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    engine::Vector3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }
    void SetDirection(Direction d) { m_direction = d; }
    void SetSetLookAt(bool v) { m_setLookAt = v; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_speed", m_speed);
        v.Field("m_rotationLerp", m_rotationLerp);
        v.Field("m_direction", m_direction);
        v.Field("m_setLookAt", m_setLookAt);
    }

private:
    float m_speed = 10.0f;        // force per unit of direction
    float m_rotationLerp = 0.5f;  // spherical blend weight per physics step
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;               // turn towards the push
    engine::Ref<engine::Rigidbody> m_body;  // own rigid body
    engine::Vector3 m_initialMousePress;    // viewport position where pointer 0 went down
    engine::Vector3 m_directionVec;         // unit push direction on the ground, or zero
    engine::Ref<engine::Camera> m_camera;   // the main camera when created
};

}  // namespace VTGameplay
