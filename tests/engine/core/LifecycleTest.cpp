/*
 * Checks when a World calls back into its behaviours: at creation, in each phase of a frame, on
 * enabling and disabling, and at destruction. Recorder components append "object.callback" to one
 * shared log, and each test steps the world by a chosen time and compares the log with the
 * expected order. Step lengths matter: a step of zero runs Update and LateUpdate but no fixed
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Records every callback it receives, tagged with its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override {
        // Logged before the hook runs, so whatever the hook causes appears after this entry.
        Rec("Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    std::function<void(Recorder*)> onUpdate;

private:
    void Rec(const char* what) { g_log.push_back(name() + "." + what); }
};

class UpdateOnly : public Behaviour {
public:
    void Update() override {}
};

class LifecycleTest : public ::testing::Test {
protected:
    // The fixture's World exists before this runs. The clear also drops what the previous test's
    // world logged while it was torn down.
    void SetUp() override { g_log.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, FrameOrderOfOneBehaviour) {
    world.time().fixedDeltaTime = 0.02f;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    g_log.clear();
    // One full fixed interval has passed, so exactly one FixedUpdate runs. The later step of 0.01
    // is only half an interval and adds none.
    world.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    g_log.clear();
    Object::Destroy(a);
    EXPECT_TRUE(g_log.empty()) << "destruction waits for the end of the frame";
    world.Step(0.01f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeFixedStep) {
    world.time().fixedDeltaTime = 0.02f;
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    bool spawned = false;
    // Gets A's Start out of the way, so the next log holds only the frame under test.
    world.Step(0.0f);
    g_log.clear();
    r->onUpdate = [&](Recorder*) {
        // A updates again in the second step; without this guard it would spawn another B.
        if (spawned) return;
        spawned = true;
        GameObject::Create("B")->AddComponent<Recorder>();
    };
    world.Step(0.0f);  // A spawns B during Update
    // B wakes at once inside AddComponent but gets neither Update nor LateUpdate in the frame that
    // created it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    g_log.clear();
    world.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                               "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationAndDisablingCallOnDisableAndSkipUpdates) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    world.Step(0.0f);
    g_log.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    world.Step(0.0f);
    // The one entry is still the OnDisable from above; the step added nothing.
    EXPECT_EQ(g_log.size(), 1u);

    parent->SetActive(true);
    r->SetEnabled(false);
    // The log wasn't cleared, so the first entry belongs to the earlier deactivation. The other
    // two come from the parent's return and from disabling the component itself.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable", "C.OnEnable", "C.OnDisable"}));
    g_log.clear();
    world.Step(0.0f);
    EXPECT_TRUE(g_log.empty());
    r->SetEnabled(true);
    world.Step(0.0f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnEnable", "C.Update", "C.LateUpdate"})) << "Start runs once only";
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* a = GameObject::Create("A");
    // Must come before AddComponent, which would otherwise run Awake immediately.
    a->SetActive(false);
    a->AddComponent<Recorder>();
    world.Step(0.0f);
    EXPECT_TRUE(g_log.empty());
    a->SetActive(true);
    world.Step(0.0f);
    // Awake and OnEnable run inside SetActive, while Start waits for the next step.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateStopsLaterCallbacksAndFreesAtEndOfFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // The raw pointer b can't show that its object is gone; a Ref tests false from then on.
    Ref<GameObject> refB(b);
    // A was created first and updates first, so B is already marked for destruction when its own
    // Update comes.
    a->AddComponent<Recorder>()->onUpdate = [&](Recorder*) { Object::Destroy(b); };
    b->AddComponent<Recorder>();
    world.Step(0.0f);
    EXPECT_FALSE(refB) << "B is gone after the frame";
    // B still got this frame's Update: destruction is carried out at the end of the frame.
    EXPECT_EQ(g_log.back(), "B.OnDestroy");
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "B.Update"), g_log.end());
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildren) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C");
    c->transform()->SetParent(p->transform());
    c->AddComponent<Recorder>();
    Ref<GameObject> rc(c);
    world.Step(0.0f);
    g_log.clear();
    Object::Destroy(p);
    EXPECT_EQ(GameObject::Find("C"), nullptr) << "children are skipped by queries at once";
    world.Step(0.0f);
    EXPECT_FALSE(rc);
    EXPECT_EQ(g_log.back(), "C.OnDestroy");
}

TEST_F(LifecycleTest, BehaviourWithoutUpdateOverrideIsNotInTheFrameLists) {
    // The mask is worked out from the type alone, without an instance. It covers only the
    // per-frame callbacks: Recorder also overrides Awake, Start and others, but they set no bits.
    EXPECT_EQ(detail::CallbackMaskOf<UpdateOnly>(), Behaviour::kUpdate);
    EXPECT_EQ(detail::CallbackMaskOf<Recorder>(),
              Behaviour::kUpdate | Behaviour::kFixedUpdate | Behaviour::kLateUpdate);
}

TEST_F(LifecycleTest, WorldTeardownCallsDisableAndDestroy) {
    {
        // Becomes the current world, so X is created in it and not in the fixture's world.
        World inner;
        GameObject::Create("X")->AddComponent<Recorder>();
        // Drops Awake and OnEnable, leaving only what the end of this scope causes.
        g_log.clear();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"X.OnDisable", "X.OnDestroy"}));
    // The enclosing world is current again once the inner one has gone.
    EXPECT_EQ(World::Current(), &world);
}
