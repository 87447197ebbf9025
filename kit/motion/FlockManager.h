#pragma once
// A flock: agents that follow one leader over the ground plane. Holds the leader, the registered
// agents and the tuning values, and answers neighbour queries. Every distance is horizontal (the
// vertical component is dropped). Queries scan the whole list: a frame of n agents costs n².
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "services/MonoSingleton.h"

namespace engine {
class Rigidbody;
}

namespace VTGameplay {

class FlockAgent;

class FlockManager : public VTCore::Utils::MonoSingleton<FlockManager> {
public:
    using CanAgentDoSomething = std::function<bool(FlockAgent*)>;

    void Init() override {}

    void RegisterLeader(engine::Rigidbody* leader) { m_leader = leader; }
    engine::Rigidbody* GetLeader() const { return m_leader.get(); }
    // Zero without a leader.
    engine::Vector3 GetLeaderVelocity() const;

    // Gives the agent its object's instance id, appends it and returns the flock size.
    int RegisterFlockAgent(FlockAgent* agent);
    void ClearAgentList() { m_flockAgentPawns.clear(); }
    int SizeOfFlock() const { return static_cast<int>(m_flockAgentPawns.size()); }

    float RepulsiveForce(float distance) const { return m_repulsiveRange / distance; }
    // Sum of pushes away from every other agent closer than 10 x m_repulsiveRange, each of
    // strength m_repulsiveRange / distance.
    engine::Vector3 CumulativeRepulsiveForce(const FlockAgent* fromAgent) const;
    // Nearest other agent (the first registered on ties); nullptr when there is none.
    FlockAgent* GetClosestAgent(const FlockAgent* fromTarget) const;
    // Nearest other agent the predicate accepts whose squared distance is below `radius` (compared
    // with the squared distance, so 9 finds agents closer than 3). The predicate sees every other
    // agent, before the distance test.
    FlockAgent* GetClosestAgentThatCanDoSomething(const FlockAgent* fromAgent, const CanAgentDoSomething& canDoDelegate,
                                                  float radius) const;

    const std::vector<engine::Ref<FlockAgent>>& agents() const { return m_flockAgentPawns; }
    float MaxVelocity() const { return m_maxVelocity; }

    float m_repulsiveRange = 1.5f;          // push strength scale; agents beyond 10x this do not count
    float m_minAttractionRange = 2.0f;      // units from the leader below which there is no pull
    float m_maxAttractionRange = 8.0f;      // units from the leader from which the pull is full
    float m_repulsionWeighting = 2.0f;      // weight of the summed repulsion
    float m_velocityMatchWeighting = 0.5f;  // weight of the leader's velocity
    float m_attractionWeighting = 46.8f;    // weight of the pull towards the leader
    float m_maxVelocity = 10.0f;            // units per second, an agent's speed limit

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<FlockManager>::Reflect(v);
        v.Field("m_repulsiveRange", m_repulsiveRange);
        v.Field("m_minAttractionRange", m_minAttractionRange);
        v.Field("m_maxAttractionRange", m_maxAttractionRange);
        v.Field("m_repulsionWeighting", m_repulsionWeighting);
        v.Field("m_velocityMatchWeighting", m_velocityMatchWeighting);
        v.Field("m_attractionWeighting", m_attractionWeighting);
        v.Field("m_maxVelocity", m_maxVelocity);
        v.Field("m_leader", m_leader);
    }

private:
    engine::Ref<engine::Rigidbody> m_leader;                 // the leader, or none
    std::vector<engine::Ref<FlockAgent>> m_flockAgentPawns;  // registered agents; destroyed ones read as none
};

}  // namespace VTGameplay
