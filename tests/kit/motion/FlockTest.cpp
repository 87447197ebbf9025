/*
 * Checks the velocity that flock agents derive from their leader and from each other. An agent's
 * velocity combines a pull towards the leader, a share of the leader's own velocity and a
 * repulsion from registered neighbours, measured on the horizontal plane. Most figures are read by
 * asking the agent or manager directly after moving objects by hand; World::Step is used where the
 * agent has to apply its velocity or a destroyed agent has to disappear. The manager holds the
 * leader and the agent list that the agents read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "kit/motion/FlockAgent.h"
#include "kit/motion/FlockManager.h"

using namespace engine;
using namespace VTGameplay;

namespace {

// The World is a member, so it exists before SetUp asks for the manager and creates objects.
// Gravity is off on the bodies, which leaves the velocity set by the test or the agent as the only
// one.
class FlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = FlockManager::Instance();
        GameObject* go = GameObject::Create("Leader");
        leader = go->AddComponent<Rigidbody>();
        leader->SetUseGravity(false);
        manager->RegisterLeader(leader);
    }
    // An unregistered agent is still a working component; it is only missing from the list that
    // the manager searches.
    FlockAgent* Agent(Vector3 at, bool registered = true) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition(at);
        go->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* agent = go->AddComponent<FlockAgent>();
        if (registered) manager->RegisterFlockAgent(agent);
        return agent;
    }
    World world;
    FlockManager* manager = nullptr;
    Rigidbody* leader = nullptr;
};

}  // namespace

TEST_F(FlockTest, AttractionGrowsWithDistanceAndTheSpeedIsLimited) {
    FlockAgent* behind = Agent({0, 3, -5});  // height does not count
    // Pinned to 1 because an agent's own weighting may lie anywhere from 0.8 to 1.25, which would
    // spoil exact figures.
    behind->SetPersonalSpaceWeighting(1.0f);
    EXPECT_EQ(behind->CalculateFlockVelocity(), Vector3(0, 0, 23.4f)) << "half the pull at 5 units";
    world.Step(0.0f);  // first frame: the agent moves
    EXPECT_EQ(behind->lastKnownVelocity(), Vector3(0, 0, 10)) << "limited to the maximum velocity";
    EXPECT_EQ(behind->GetComponent<Rigidbody>()->velocity(), Vector3(0, 0, 10));

    struct Case {
        float distance, factor;
    } cases[] = {{1, 0}, {2, 0}, {3.5f, 0.25f}, {8, 1}, {20, 1}};
    // The pull rises linearly from 0 at 2 units to the full 46.8 at 8 units and stays there: 3.5
    // units gives (3.5 - 2) / 6 = 0.25. It is negative because the agent stands at +x and the
    // leader at the origin.
    for (const Case& c : cases) {
        behind->transform()->SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(behind->CalculateFlockVelocity().x, -46.8f * c.factor, 1e-3f) << c.distance;
    }
}

TEST_F(FlockTest, NearTheLeaderOnlyItsVelocityAndRepulsionCount) {
    leader->SetVelocity({4, 0, 0});
    FlockAgent* near = Agent({1, 0, 1});
    near->SetPersonalSpaceWeighting(1.0f);
    // The agent is about 1.41 units away, inside the 2 units where the pull is zero, so only half
    // of the leader's velocity of 4 remains.
    EXPECT_EQ(near->CalculateFlockVelocity(), Vector3(2, 0, 0));
    FlockAgent* neighbour = Agent({1, 0, 2});
    EXPECT_EQ(near->CalculateFlockVelocity(), Vector3(2, 0, -1.5f * 2.0f)) << "repulsion 1.5 times weight 2";
    near->SetFollowMode(FollowMode::DONT_MOVE_TOWARDS_LEADER);
    // The pair moves together and stays 1 unit apart, so the repulsion before weighting is
    // unchanged and only the follow mode accounts for the difference.
    near->transform()->SetPosition({1, 0, -20});
    neighbour->transform()->SetPosition({1, 0, -19});
    EXPECT_EQ(near->CalculateFlockVelocity(), Vector3(2, 0, -1.5f * 2.0f * 0.05f))
        << "no pull even far away; 5% of the spreading";
}

TEST_F(FlockTest, RepulsionFallsOffAndStopsAtTenRanges) {
    FlockAgent* a = Agent({0, 0, 0});
    FlockAgent* b = Agent({1, 0, 0});
    EXPECT_EQ(manager->CumulativeRepulsiveForce(a), Vector3(-1.5f, 0, 0));
    EXPECT_EQ(manager->CumulativeRepulsiveForce(b), Vector3(1.5f, 0, 0));
    // The force is 1.5 divided by the distance, so 3 units gives 0.5. At 15 units, ten times 1.5,
    // it is cut to zero where the division would still give 0.1.
    b->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(manager->CumulativeRepulsiveForce(a), Vector3(-0.5f, 0, 0));
    b->transform()->SetPosition({15, 0, 0});
    EXPECT_EQ(manager->CumulativeRepulsiveForce(a), Vector3::zero());
    // With no horizontal distance there is neither a direction nor a usable divisor, so the result
    // is zero and not an invalid number.
    b->transform()->SetPosition({0, 5, 0});
    EXPECT_EQ(manager->CumulativeRepulsiveForce(a), Vector3::zero()) << "same horizontal spot";
    EXPECT_FLOAT_EQ(manager->RepulsiveForce(3), 0.5f);
}

TEST_F(FlockTest, NeighbourQueries) {
    FlockAgent* self = Agent({0, 0, 0});
    EXPECT_EQ(manager->GetClosestAgent(self), nullptr) << "alone";
    FlockAgent* far = Agent({4, 0, 0});
    FlockAgent* tieFirst = Agent({0, 0, 2.5f});
    FlockAgent* tieSecond = Agent({-2.5f, 0, 0});
    EXPECT_EQ(manager->GetClosestAgent(self), tieFirst) << "the first registered wins a tie";
    EXPECT_EQ(manager->SizeOfFlock(), 4);

    int asked = 0;
    auto all = [&](FlockAgent*) {
        ++asked;
        return true;
    };
    // The limit is a squared distance: 9 means closer than 3 units, and the agent at 4 units needs
    // more than 16. The predicate runs before the distance test, so it is also called for agents
    // out of reach and should have no side effects that assume a match.
    EXPECT_EQ(manager->GetClosestAgentThatCanDoSomething(self, all, 9), tieFirst);
    EXPECT_EQ(asked, 3) << "the predicate sees every other agent";
    auto notFirst = [&](FlockAgent* a) { return a != tieFirst; };
    EXPECT_EQ(manager->GetClosestAgentThatCanDoSomething(self, notFirst, 9), tieSecond);
    auto onlyFar = [&](FlockAgent* a) { return a == far; };
    EXPECT_EQ(manager->GetClosestAgentThatCanDoSomething(self, onlyFar, 9), nullptr) << "4 units: not below 3";
    EXPECT_EQ(manager->GetClosestAgentThatCanDoSomething(self, onlyFar, 16.5f), far);

    Object::Destroy(tieFirst->gameObject());
    world.Step(0.0f);
    EXPECT_EQ(manager->GetClosestAgent(self), tieSecond) << "destroyed agents drop out";
    manager->ClearAgentList();
    EXPECT_EQ(manager->SizeOfFlock(), 0);
}

TEST_F(FlockTest, HeldAgentsStopAndUnregisteredOnesStillMove) {
    FlockAgent* held = Agent({0, 0, -20});
    FlockAgent* loner = Agent({0, 0, 20}, false);
    world.Step(0.0f);
    Vector3 moving = held->lastKnownVelocity();
    EXPECT_NE(moving, Vector3::zero());
    EXPECT_NE(loner->lastKnownVelocity(), Vector3::zero()) << "reads the manager without being seen";
    // Held is the only registered agent, so the loner does not push it away.
    EXPECT_EQ(manager->CumulativeRepulsiveForce(held), Vector3::zero());
    held->SetCanMove(false);
    // The hold takes effect in the agent's next frame: the body is stopped, but the last known
    // velocity is not overwritten, so readers of it must not take it for the current speed.
    world.Step(0.02f);
    EXPECT_EQ(held->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
    EXPECT_EQ(held->lastKnownVelocity(), moving) << "kept from before the hold";
    EXPECT_GE(held->personalSpaceWeighting(), 0.8f);
    EXPECT_LE(held->personalSpaceWeighting(), 1.25f);
}
