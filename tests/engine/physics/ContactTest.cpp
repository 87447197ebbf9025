/*
 * Checks which contact events reach which objects, and when. Tests place colliders, attach a
 * ContactLog to the objects of interest, step the world and compare the recorded lines. They cover
 * passing through triggers, the data carried by a collision, colliders that vanish during or
 * between steps, and layer pairs switched while they touch. Two parameterized suites run the same
 * checks over several kinds of body.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

class ContactTest : public ::testing::Test {
protected:
    World world;
};

// A visitor passes a trigger once; both sides hear exactly one enter and one exit.
struct TriggerCase {
    const char* name;
    Body triggerBody;   // what carries the trigger volume
    Body visitorBody;   // what passes through it
    bool triggerMoves;  // the trigger sweeps over a resting visitor instead
};

class TriggerPassTest : public ContactTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerPassTest, EnterAndExitOnceOnBothSides) {
    const TriggerCase& c = GetParam();
    // Without gravity a dynamic mover keeps its height, which the check on y at the end relies on.
    Physics::SetGravity(Vector3::zero());
    GameObject* trigger = MakeBox("Trigger", {0, 0, 0}, {2, 2, 2}, c.triggerBody, true);
    GameObject* visitor = MakeSphere("Visitor", {c.triggerMoves ? 0.0f : -3.0f, 0, 0}, 0.25f, c.visitorBody);
    // The trigger was made on top of the visitor and is moved away before any Step, so that first
    // overlap must not be reported.
    if (c.triggerMoves) trigger->transform()->SetPosition({-3, 0, 0});
    auto* onTrigger = trigger->AddComponent<ContactLog>();
    auto* onVisitor = visitor->AddComponent<ContactLog>();
    GameObject* mover = c.triggerMoves ? trigger : visitor;
    // A dynamic mover gets its speed once; a kinematic one is moved in the loop. Both cover 3 *
    // 0.02 = 0.06 m per step, so 100 steps lead from x = -3 to about +3. The shapes touch while
    // the centres are within 1 + 0.25 = 1.25 m, so the mover both enters and leaves.
    if (Rigidbody* rb = mover->GetComponent<Rigidbody>(); rb && !rb->isKinematic()) rb->SetVelocity({3, 0, 0});

    for (int i = 0; i < 100; ++i) {
        if (Rigidbody* rb = mover->GetComponent<Rigidbody>(); rb && rb->isKinematic())
            rb->MovePosition(mover->transform()->position() + Vector3(0.06f, 0, 0));
        world.Step(0.02f);
    }
    EXPECT_EQ(onTrigger->events, (std::vector<std::string>{"TriggerEnter Visitor", "TriggerExit Visitor"}));
    EXPECT_EQ(onVisitor->events, (std::vector<std::string>{"TriggerEnter Trigger", "TriggerExit Trigger"}));
    // Passing through: the trigger pushed nothing.
    EXPECT_GT(mover->transform()->position().x, 2.5f);
    EXPECT_NEAR(mover->transform()->position().y, 0.0f, 1e-4f);
}

// The case name becomes part of the test name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Carriers, TriggerPassTest,
                         ::testing::Values(TriggerCase{"KinematicThroughStatic", Body::None, Body::Kinematic, false},
                                           TriggerCase{"DynamicThroughStatic", Body::None, Body::Dynamic, false},
                                           TriggerCase{"KinematicOverStatic", Body::Kinematic, Body::None, true},
                                           TriggerCase{"DynamicThroughKinematic", Body::Kinematic, Body::Dynamic,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, StaticTriggerIgnoresStaticColliders) {
    GameObject* trigger = MakeBox("Trigger", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    // Lies wholly inside the trigger, so the overlap is certain and the empty log can only mean
    // that the pair is not reported.
    MakeBox("Wall", {0, 0, 0}, {1, 1, 1});
    auto* log = trigger->AddComponent<ContactLog>();
    StepFor(world, 0.1f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ContactTest, CollisionEnterCarriesTheOtherSide) {
    GameObject* ground = MakeGround();
    ground->SetTag("Finish");
    GameObject* box = MakeBox("Box", {0, 2, 0}, {1, 1, 1}, Body::Dynamic);
    auto* onBox = box->AddComponent<ContactLog>();
    auto* onGround = ground->AddComponent<ContactLog>();
    StepFor(world, 1.5f);

    // Asserted and not just expected, since the first recorded collision is read below. One line
    // also means that landing caused no exit and second enter.
    ASSERT_EQ(onBox->events, (std::vector<std::string>{"CollisionEnter Ground"}));
    ASSERT_EQ(onGround->events, (std::vector<std::string>{"CollisionEnter Box"}));
    const Collision& hit = onBox->collisions[0];
    EXPECT_TRUE(hit.collider->CompareTag("Finish"));
    EXPECT_EQ(hit.gameObject, ground);
    // The ground has no body, so the transform reported is that of the collider's own object.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, ground->transform());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "the normal points towards the receiver";
    // Fell 1.5 m: about 5.4 m/s at impact, the ground coming up at the box.
    EXPECT_GT(hit.relativeVelocity.y, 4.5f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    const Collision& seenByGround = onGround->collisions[0];
    EXPECT_EQ(seenByGround.rigidbody, box->GetComponent<Rigidbody>());
    // The same contact seen from the other side: the normal is turned round and points down at the
    // ground.
    EXPECT_LT(seenByGround.contacts[0].normal.y, -0.999f);
}

TEST_F(ContactTest, RemovedColliderEndsItsContacts) {
    GameObject* trigger = MakeBox("Trigger", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    auto* log = trigger->AddComponent<ContactLog>();
    GameObject* a = MakeSphere("A", {0, 0, 0}, 0.25f, Body::Kinematic);
    GameObject* b = MakeSphere("B", {0.5f, 0, 0}, 0.25f, Body::Kinematic);
    world.Step(0.02f);
    // Only the number is checked, so the order in which A and B enter is left open.
    ASSERT_EQ(log->events.size(), 2u);
    log->events.clear();
    a->SetActive(false);
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerExit A"})) << "at once, while A still exists";
    // Unlike the deactivation above, this takes effect during the Step, and so does its exit
    // event.
    Object::Destroy(b);
    world.Step(0.02f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerExit A", "TriggerExit B"}));
    a->SetActive(true);
    world.Step(0.02f);
    // Coming back while inside the trigger counts as a fresh enter.
    EXPECT_EQ(log->events.back(), "TriggerEnter A");
}

// Three spheres are inside a trigger at once; hearing the first, the trigger's owner destroys the second
// and disables the third's collider. Nobody hears an exit before its enter, nor an enter after its end.
class Bouncer : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override {
        // Acts on the first sphere only. With first set to null it does nothing, which the test
        // uses later.
        if (other->gameObject() != first) return;
        // Immediate on purpose: the sphere is gone while the events of the same step are still
        // being delivered.
        Object::DestroyImmediate(second);
        third->GetComponent<Collider>()->SetEnabled(false);
    }
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* third = nullptr;
};

TEST_F(ContactTest, CallbacksMayDestroyWhatTheyTouch) {
    GameObject* trigger = MakeBox("Trigger", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    auto* log = trigger->AddComponent<ContactLog>();
    auto* bouncer = trigger->AddComponent<Bouncer>();
    std::vector<ContactLog*> logs;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -1, 0 and 1, all well inside the trigger, which reaches from -2 to 2.
        GameObject* s = MakeSphere(names[i], {static_cast<float>(i) - 1.0f, 0, 0}, 0.25f, Body::Kinematic);
        logs.push_back(s->AddComponent<ContactLog>());
        (i == 0 ? bouncer->first : i == 1 ? bouncer->second : bouncer->third) = s;
    }
    world.Step(0.02f);
    // B and C overlapped too, but one was destroyed and the other disabled before their enters
    // were delivered. This relies on A being reported first.
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter A"}));
    EXPECT_EQ(logs[0]->events, (std::vector<std::string>{"TriggerEnter Trigger"}));
    // The second log went with its sphere and must not be read.
    EXPECT_TRUE(logs[2]->events.empty());
    StepFor(world, 0.1f);
    // Further steps bring no late exits for enters that were never heard.
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter A"}));
    // Switches the Bouncer off, so it cannot touch second again, which now points at a destroyed
    // object.
    bouncer->first = nullptr;
    bouncer->third->GetComponent<Collider>()->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter A", "TriggerEnter C"}));
}

// A layer switch acts at the next step on pairs that touch right now, and so does switching back.
struct LayerCase {
    const char* name;
    // A function and not a finished object, because the parameters exist before the fixture has
    // made its world.
    std::function<GameObject*()> build;  // the thing touching the "Claw"-layer slab, on layer "Bin"
    bool solid;                          // it rests on the slab (else it overlaps it as a trigger would)
    float settle;                        // seconds before the switch (long enough to fall asleep)
};

class LayerSwitchTest : public ContactTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerSwitchTest, IgnoreThenCollideAgainAtTheNextStep) {
    const LayerCase& c = GetParam();
    const int bin = LayerMask::NameToLayer("Bin");
    const int claw = LayerMask::NameToLayer("Claw");
    GameObject* slab = MakeGround("Slab");
    slab->SetLayer(claw);
    GameObject* thing = c.build();
    thing->SetLayer(bin);
    auto* log = thing->AddComponent<ContactLog>();
    StepFor(world, c.settle);
    // The one enter. The counts of 2 and 3 below build on it.
    ASSERT_EQ(log->events.size(), 1u);
    auto* rb = thing->GetComponent<Rigidbody>();
    // True for the Sleeping case only (4.0 s). It makes sure that the switch really is tested on a
    // body at rest.
    if (c.settle > 3.0f) {
        ASSERT_TRUE(rb->IsSleeping());
    }
    float restY = thing->transform()->position().y;

    Physics::IgnoreLayerCollision(bin, claw, true);
    // Asked with the layers swapped: the setting belongs to the pair, not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(claw, bin));
    world.Step(0.02f);
    ASSERT_EQ(log->events.size(), 2u);
    EXPECT_EQ(log->events[1], c.solid ? "CollisionExit Slab" : "TriggerExit Slab");
    // Long enough to see the box sink, about 0.5 * 9.81 * 0.1^2 = 0.05 m against the 0.02 m asked
    // for, and short enough that it still overlaps the slab when the pair is switched back on.
    StepFor(world, 0.1f);
    if (c.solid) {
        EXPECT_LT(thing->transform()->position().y, restY - 0.02f) << "sinks into the slab";
    }
    float sunkY = thing->transform()->position().y;

    Physics::IgnoreLayerCollision(bin, claw, false);
    world.Step(0.02f);
    ASSERT_EQ(log->events.size(), 3u);
    EXPECT_EQ(log->events[2], c.solid ? "CollisionEnter Slab" : "TriggerEnter Slab");
    if (c.solid) {
        StepFor(world, 0.5f);
        EXPECT_GT(thing->transform()->position().y, sunkY + 0.01f) << "pushed back out";
    }
}

TEST_F(ContactTest, MovingAnObjectToAnIgnoredLayerActsAtTheNextStep) {
    const int bin = LayerMask::NameToLayer("Bin");
    const int claw = LayerMask::NameToLayer("Claw");
    MakeGround("Slab")->SetLayer(claw);
    GameObject* box = MakeBox("Box", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    auto* log = box->AddComponent<ContactLog>();
    // The box is not on "Bin" yet, so this changes nothing until SetLayer below.
    Physics::IgnoreLayerCollision(bin, claw, true);
    // Time to fall asleep, so the layer change has to act on a resting body.
    StepFor(world, 4.0f);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    box->SetLayer(bin);
    world.Step(0.02f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"CollisionEnter Slab", "CollisionExit Slab"}));
    StepFor(world, 0.2f);
    // With the step above it has fallen for 0.22 s, about 0.24 m, which takes it from 0.5 to
    // roughly 0.26.
    EXPECT_LT(box->transform()->position().y, 0.3f);
}

// The first two cases differ only in settle time, awake against asleep. The third is a kinematic
// trigger half sunk in the slab; it never moves, so its exit and second enter can come only from
// the layer switch.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LayerSwitchTest,
    ::testing::Values(LayerCase{"Resting",
                                [] {
                                    return MakeBox("Box", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
                                },
                                true, 0.3f},
                      LayerCase{"Sleeping",
                                [] {
                                    return MakeBox("Box", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
                                },
                                true, 4.0f},
                      LayerCase{"StationaryTrigger",
                                [] {
                                    return MakeBox("Volume", {0, 0, 0}, {1, 1, 1}, Body::Kinematic, true);
                                },
                                false, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
