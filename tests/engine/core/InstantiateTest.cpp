/*
 * Checks what Instantiate does with a small object tree: which references are redirected into the
 * copy, where the copy is placed, and when its components wake up. MakeRig builds a truck with
 * references that point inside the tree, outside it and nowhere, and the tests then compare the
 * copy with the original pointer by pointer. The event list g_events is shared between tests, so a
 * test that reads it clears it after its setup.
 */
#include <gtest/gtest.h>

#include "CoreDataSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

using namespace engine;
using namespace coretest;

namespace {

// Stands for a component type that Instantiate can't copy.
class Unregistered : public Behaviour {};

// Truck (probe) > Arm > Claw (probe), plus an outside object the truck refers to.
struct Rig {
    GameObject* outside;
    GameObject* truck;
    GameObject* arm;
    GameObject* claw;
    TestProbe* probe;
    TestProbe* clawProbe;
};

// Both callers create a World first, so that the objects made here have one to live in.
Rig MakeRig() {
    Rig r;
    r.outside = GameObject::Create("Outside");
    r.truck = GameObject::Create("Truck");
    r.arm = GameObject::Create("Arm");
    r.arm->transform()->SetParent(r.truck->transform(), false);
    r.claw = GameObject::Create("Claw");
    r.claw->transform()->SetParent(r.arm->transform(), false);
    r.probe = r.truck->AddComponent<TestProbe>();
    r.clawProbe = r.claw->AddComponent<TestProbe>();
    r.probe->m_speed = 7.0f;
    r.probe->m_label = "truck";
    r.probe->m_target = r.arm;                // inside
    r.probe->m_peer = r.clawProbe;            // inside
    r.probe->m_anchor = r.claw->transform();  // inside
    r.probe->m_prefab = r.outside;            // outside
    // One list mixes an inside, an outside and a null element, so remapping has to decide per
    // element and keep the length and order.
    r.probe->m_targets = {r.claw, r.outside, nullptr};
    r.probe->m_entries = {{"in", 2.0f, r.truck}, {"out", 3.0f, r.outside}};
    r.probe->m_onHit.AddPersistent(r.clawProbe, "Hit", ActionArg::Int(9));
    // Closes a cycle between the two probes. The copy can't resolve both directions in one pass
    // unless both new components already exist.
    r.clawProbe->m_peer = r.probe;
    r.clawProbe->m_speed = 42.0f;
    return r;
}

}  // namespace

TEST(InstantiateTest, ReferencesInsideTheCopyPointIntoItAndOthersStay) {
    World world;
    Rig r = MakeRig();
    GameObject* copy = Instantiate(r.truck);
    ASSERT_NE(copy, nullptr);
    // Only the copied root gets the suffix; the lookups below still find Arm and Claw by their
    // plain names.
    EXPECT_EQ(copy->name(), "Truck(Clone)");
    GameObject* arm = copy->transform()->Find("Arm")->gameObject();
    GameObject* claw = copy->transform()->Find("Arm/Claw")->gameObject();
    auto* p = copy->GetComponent<TestProbe>();
    auto* cp = claw->GetComponent<TestProbe>();
    ASSERT_TRUE(p && cp);
    EXPECT_NE(p, r.probe);
    EXPECT_EQ(p->m_speed, 7.0f);
    EXPECT_EQ(p->m_label, "truck");
    EXPECT_EQ(p->m_target.get(), arm);
    EXPECT_EQ(p->m_peer.get(), cp);
    EXPECT_EQ(p->m_anchor.get(), claw->transform());
    EXPECT_EQ(p->m_prefab.get(), r.outside);
    ASSERT_EQ(p->m_targets.size(), 3u);
    EXPECT_EQ(p->m_targets[0].get(), claw);
    EXPECT_EQ(p->m_targets[1].get(), r.outside);
    EXPECT_EQ(p->m_targets[2].get(), nullptr);
    // A reference to the copied root itself is redirected too, not just those to its descendants.
    EXPECT_EQ(p->m_entries[0].object.get(), copy);
    EXPECT_EQ(p->m_entries[1].object.get(), r.outside);
    EXPECT_EQ(p->m_entries[1].weight, 3.0f);
    EXPECT_EQ(cp->m_peer.get(), p);
    // The copied persistent call reaches the copy's claw, not the original's.
    p->m_onHit.Invoke();
    EXPECT_EQ(cp->hits, 1);
    EXPECT_EQ(cp->lastHit, 9);
    EXPECT_EQ(r.clawProbe->hits, 0);
    // The original is untouched.
    EXPECT_EQ(r.probe->m_target.get(), r.arm);
    EXPECT_EQ(r.probe->m_peer.get(), r.clawProbe);
}

TEST(InstantiateTest, ComponentOverloadReturnsTheCopysComponentAndAwakeSeesAllFields) {
    World world;
    Rig r = MakeRig();
    // Building the rig wakes the original probes, so their entries must go before the copy is
    // made.
    g_events.clear();
    TestProbe* copy = Instantiate(r.clawProbe);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, r.clawProbe);
    EXPECT_EQ(copy->gameObject()->name(), "Claw(Clone)");
    EXPECT_EQ(copy->m_speed, 42.0f);
    // Only the claw was copied: its reference to the truck is outside and stays.
    EXPECT_EQ(copy->m_peer.get(), r.probe);
    // The speed in this entry is the peer's: the truck has 7, the copied claw 42. Awake could
    // print it only because the peer reference was already filled in.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Claw(Clone).Awake peer=Truck speed 7"}));
}

TEST(InstantiateTest, PlacementUnderParentsAndInWorldSpace) {
    World world;
    GameObject* original = GameObject::Create("Box");
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetLocalPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(holder->transform(), false);
    child->transform()->SetLocalPosition({0, 5, 0});
    original->transform()->SetLocalPosition({1, 2, 3});

    // By default the local pose is kept, so under a holder at (10,0,0) this copy stands at
    // (11,2,3) in the world.
    GameObject* local = Instantiate(original, holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 3));
    // Passing true keeps the world pose instead, which makes the local position (-9,2,3).
    GameObject* world1 = Instantiate(original, holder->transform(), true);
    EXPECT_EQ(world1->transform()->position(), Vector3(1, 2, 3));
    // The given position and rotation are in world space even though a parent is passed.
    GameObject* placed = Instantiate(original, Vector3(4, 5, 6), Quaternion::Euler(0, 90, 0), holder->transform());
    EXPECT_EQ(placed->transform()->position(), Vector3(4, 5, 6));
    EXPECT_EQ(placed->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    // Without a parent a child's copy is a root at the child's world pose.
    GameObject* rootCopy = Instantiate(child);
    EXPECT_EQ(rootCopy->transform()->parent(), nullptr);
    EXPECT_EQ(rootCopy->transform()->position(), Vector3(10, 5, 0));
    EXPECT_EQ(rootCopy->scene(), world.activeScene());
    // Copying an object under itself copies it once.
    GameObject* nested = Instantiate(holder, holder->transform());
    // The holder had four children by now: Child and the three copies placed above. The copy takes
    // those four and then becomes the fifth child itself; walking the live child list would have
    // met the new copy as well.
    EXPECT_EQ(nested->transform()->childCount(), 4);
    EXPECT_EQ(holder->transform()->childCount(), 5);
}

TEST(InstantiateTest, InactiveOriginalsGiveInactiveCopiesAndUnregisteredComponentsAreLeftOut) {
    World world;
    GameObject* original = GameObject::Create("Sleeper");
    original->AddComponent<TestMarker>()->m_value = 5;
    original->AddComponent<Unregistered>();
    // Deactivated only after the components are added, so the original has already awoken and the
    // clear below removes its entry.
    original->SetActive(false);
    g_events.clear();
    LogCapture log;
    GameObject* copy = Instantiate(original);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(copy->GetComponent<TestMarker>()->m_value, 5);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // Awake was held back while the copy was inactive and runs now, inside SetActive.
    copy->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Sleeper(Clone).Awake"}));
    // The cast gives the null a type, which selects the GameObject overload.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}
