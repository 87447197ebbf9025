/*
 * Keeps the flock's leader and agent list, and answers the neighbour queries used for steering.
 * The queries share one pattern: take the asking agent's flat position, walk the list, and skip
 * the asker itself and entries whose object is gone. Nothing is cached, so results follow the
 * current positions.
 */
#include "kit/motion/FlockManager.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "kit/motion/FlockAgent.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::FlockManager)

using namespace engine;

namespace VTGameplay {

namespace {
float FlatSqrDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace

Vector3 FlockManager::GetLeaderVelocity() const {
    Rigidbody* leader = m_leader.get();
    return leader ? leader->velocity() : Vector3::zero();
}

int FlockManager::RegisterFlockAgent(FlockAgent* agent) {
    // A null agent changes nothing. Duplicates aren't looked for, so an agent registered twice
    // pushes its neighbours twice.
    if (!agent) return SizeOfFlock();
    agent->SetId(static_cast<int32_t>(agent->gameObject()->GetInstanceID()));
    m_flockAgentPawns.emplace_back(agent);
    return SizeOfFlock();
}

Vector3 FlockManager::CumulativeRepulsiveForce(const FlockAgent* fromAgent) const {
    Vector3 sum;
    if (!fromAgent) return sum;
    const Vector3 from = fromAgent->FlatPosition();
    // Squared to compare with sqr without taking a root: the default range of 1.5 gives 225, which
    // is 15 units.
    const float reach = 100.0f * m_repulsiveRange * m_repulsiveRange;
    for (const auto& ref : m_flockAgentPawns) {
        const FlockAgent* other = ref.get();
        if (!other || other == fromAgent) continue;
        const Vector3 d = other->FlatPosition() - from;
        const float sqr = d.sqrMagnitude();
        // An agent at the same spot has no direction to push along.
        if (sqr >= reach || sqr <= 0.0f) continue;
        const float distance = std::sqrt(sqr);
        // One division turns d into a unit vector, the other weakens the push with distance: at
        // range 1.5 and 3 units apart it is 0.5. It is subtracted because d points at the
        // neighbour.
        sum -= d * (m_repulsiveRange / distance / distance);
    }
    return sum;
}

FlockAgent* FlockManager::GetClosestAgent(const FlockAgent* fromTarget) const {
    if (!fromTarget) return nullptr;
    const Vector3 from = fromTarget->FlatPosition();
    FlockAgent* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const auto& ref : m_flockAgentPawns) {
        FlockAgent* other = ref.get();
        if (!other || other == fromTarget) continue;
        const float sqr = FlatSqrDistance(other->FlatPosition(), from);
        // An agent at the same spot counts here, with distance 0, unlike in the repulsion sum.
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = other;
        }
    }
    return best;
}

FlockAgent* FlockManager::GetClosestAgentThatCanDoSomething(const FlockAgent* fromAgent,
                                                            const CanAgentDoSomething& canDoDelegate,
                                                            float radius) const {
    if (!fromAgent) return nullptr;
    const Vector3 from = fromAgent->FlatPosition();
    FlockAgent* best = nullptr;
    // Starting at the limit instead of infinity lets one comparison test both range and nearness.
    float bestSqr = radius;
    for (const auto& ref : m_flockAgentPawns) {
        FlockAgent* other = ref.get();
        if (!other || other == fromAgent) continue;
        // An empty predicate accepts every agent.
        if (canDoDelegate && !canDoDelegate(other)) continue;
        const float sqr = FlatSqrDistance(other->FlatPosition(), from);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = other;
        }
    }
    return best;
}

}  // namespace VTGameplay
