#pragma once
// One member of the flock: every frame it computes its flock velocity (leader velocity match,
// pull towards the leader, push from its neighbours) and sets it on its own rigid body.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "kit/motion/FollowMode.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Rigidbody;
}

namespace VTGameplay {

class FlockAgent : public VTCore::Utils::BaseBehaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    void SetId(int32_t id) { m_idNumber = id; }
    int32_t id() const { return m_idNumber; }
    // Held agents get zero velocity every frame until released.
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    void SetFollowMode(FollowMode followMode) { m_followMode = followMode; }
    FollowMode followMode() const { return m_followMode; }
    engine::Vector3 CalculateFlockVelocity() const;

    // Horizontal position the flock works with.
    engine::Vector3 FlatPosition() const;
    engine::Vector3 lastKnownVelocity() const { return m_lastKnownVelocity; }
    float personalSpaceWeighting() const { return m_personalSpaceWeighting; }
    void SetPersonalSpaceWeighting(float w) { m_personalSpaceWeighting = w; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_canMove", m_canMove);
        v.Field("m_followMode", m_followMode);
    }

private:
    float m_personalSpaceWeighting = 1.0f;         // repulsion factor, drawn in 0.8..1.25 at first activation
    bool m_canMove = true;                         // false: held still
    engine::Vector3 m_lastKnownVelocity;           // last velocity computed while allowed to move
    int32_t m_idNumber = 0;                        // the object's instance id once registered
    engine::Ref<engine::Rigidbody> m_rigidbody;    // its own body, found on creation
    FollowMode m_followMode = FollowMode::NORMAL;  // how it treats the leader
};

}  // namespace VTGameplay
