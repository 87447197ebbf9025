/*
 * Steers one agent by blending the leader's velocity, a pull towards the leader and the manager's
 * repulsion into one velocity per frame. Awake finds the body that Update drives, and Start draws
 * the spacing factor used in the blend. Without a manager the velocity is zero.
 */
#include "kit/motion/FlockAgent.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kit/motion/FlockManager.h"
#include "kit/tween/MathHelper.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::FlockAgent)

using namespace engine;
using VTCore::Utils::MathHelper;

namespace VTGameplay {

void FlockAgent::Awake() { m_rigidbody = GetComponent<Rigidbody>(); }

void FlockAgent::Start() {
    // Each agent keeps between 80% and 125% of the standard spacing.
    m_personalSpaceWeighting = 0.8f + (1.25f - 0.8f) * Random::value();
}

Vector3 FlockAgent::FlatPosition() const {
    Vector3 p = transform()->position();
    p.y = 0.0f;
    return p;
}

Vector3 FlockAgent::CalculateFlockVelocity() const {
    FlockManager* manager = FlockManager::Instance();
    if (!manager) return Vector3::zero();
    const Vector3 leaderVelocity = manager->GetLeaderVelocity();
    const Vector3 repulsion = manager->CumulativeRepulsiveForce(this);
    float repulsionWeight = manager->m_repulsionWeighting;
    Vector3 attraction;
    if (m_followMode == FollowMode::NORMAL) {
        if (Rigidbody* leader = manager->GetLeader()) {
            Vector3 toLeader = leader->transform()->position() - transform()->position();
            toLeader.y = 0.0f;
            const float distance = toLeader.magnitude();
            // With the default range of 2 to 8 units, k is 0 up to 2 units and 1 from 8 units on.
            const float k = MathHelper::KeyInterpolate(distance, manager->m_minAttractionRange,
                                                       manager->m_maxAttractionRange, 0.0f, 1.0f);
            // Dividing by the distance gives a unit direction; the test prevents a division by
            // zero when the agent stands on the leader.
            if (distance > 0.0f) attraction = toLeader / distance * k;
        }
    } else {
        // By default this takes the weight from 2.0 to 0.1, and attraction stays zero.
        repulsionWeight *= 0.05f;
    }
    return leaderVelocity * manager->m_velocityMatchWeighting + attraction * manager->m_attractionWeighting +
           repulsion * (repulsionWeight * m_personalSpaceWeighting);
}

void FlockAgent::Update() {
    Vector3 v;
    if (m_canMove) {
        FlockManager* manager = FlockManager::Instance();
        // A full default pull is 46.8 against a default limit of 10, so at that range the limit
        // decides the speed.
        v = MathHelper::LimitMagnitude(CalculateFlockVelocity(), manager ? manager->MaxVelocity() : 0.0f);
        // Skipped while held, so the value from before the hold stays readable.
        m_lastKnownVelocity = v;
    }
    // Replaces whatever velocity the last physics step left.
    if (Rigidbody* body = m_rigidbody.get()) body->SetVelocity(v);
}

}  // namespace VTGameplay
