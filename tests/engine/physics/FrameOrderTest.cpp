// The whole frame order, pinned by one recording behaviour: starts, fixed steps with their trigger
// callbacks, updates, routines, animation events, late updates, the end of the frame with its
// destroys, and the hooks of every phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

using namespace engine;
using namespace physics_test;

namespace {

// Shared by the recorders and the hooks, so that their entries interleave in the order they really
// ran. The test clears it before each frame it checks.
std::vector<std::string> g_log;

class FrameRecorder : public Behaviour {
public:
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override {
        Rec("LateUpdate");
        // The request takes effect only at the end of the frame: Bin still gets its own LateUpdate
        // afterwards, and its OnDisable and OnDestroy come after the Render hook. Clearing the
        // pointer keeps the next frame from using a dead object.
        if (victim) Object::Destroy(victim);
        victim = nullptr;
    }
    void OnTriggerEnter(Collider* other) override { Rec("OnTriggerEnter " + other->gameObject()->name()); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void Mark() { Rec("animation event"); }
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        // The animation event finds its method under this name, so the string must match the one
        // given to AddEvent.
        v.Action("Mark", &FrameRecorder::Mark);
    }

    // Each co_await suspends the routine until its stage comes round. The first frame resumes it
    // once, after the updates; by then that frame's fixed step is over, so the second wait lasts
    // into the next frame, where the third also ends.
    Routine Waits() {
        co_await NextFrame();
        Rec("routine after NextFrame");
        co_await WaitForFixedUpdate();
        Rec("routine after WaitForFixedUpdate");
        co_await WaitForEndOfFrame();
        Rec("routine after WaitForEndOfFrame");
    }

    GameObject* victim = nullptr;  // destroyed from LateUpdate

private:
    // The object's name goes in front so that Truck and Bin entries can be told apart.
    void Rec(const std::string& what) { g_log.push_back(name() + " " + what); }
};
ENGINE_REGISTER_COMPONENT(FrameRecorder)

TEST(FrameOrderTest, OneFramePassesEveryStageInTheWrittenOrder) {
    g_log.clear();
    World world;
    // Equal to the frame length passed to Step, which gives exactly one fixed step per frame;
    // another ratio would drop or repeat the FixedUpdate block.
    world.time().fixedDeltaTime = 0.02f;
    for (auto [phase, label] : {std::pair{FramePhase::FrameBegin, "FrameBegin"},
                                {FramePhase::FixedStep, "FixedStep"},
                                {FramePhase::Animation, "Animation"},
                                {FramePhase::Render, "Render"},
                                {FramePhase::EndOfFrame, "EndOfFrame"}})
        world.AddHook(phase, [label = std::string(label)] { g_log.push_back("hook " + label); });

    // Gate and Truck overlap from the start, so the enter callback comes in the first fixed step
    // without any movement, and does not repeat in the second frame.
    MakeBox("Gate", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    GameObject* truck = MakeSphere("Truck", {0, 0, 0}, 0.5f, Body::Kinematic);
    // Awake and OnEnable run inside AddComponent, while Start waits for the first frame. Truck's
    // recorder is added before Bin's, which is the order the expected lists rely on.
    auto* recorder = truck->AddComponent<FrameRecorder>();
    recorder->victim = GameObject::Create("Bin");
    recorder->victim->AddComponent<FrameRecorder>();
    auto clip = std::make_shared<AnimationClip>("Lift");
    clip->SetLength(1.0f);
    // The first frame plays from 0 to 0.02 s and crosses this time; the second, from 0.02 to 0.04
    // s, does not, so the event appears once.
    clip->AddEvent(0.01f, "Mark");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base");
    controller->AddState(0, "Lift", clip, 1.0f);
    truck->AddComponent<Animator>()->SetController(controller);
    recorder->StartRoutine(recorder->Waits());
    EXPECT_EQ(g_log, (std::vector<std::string>{"Truck Awake", "Truck OnEnable", "Bin Awake", "Bin OnEnable"}));

    g_log.clear();
    world.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "hook FrameBegin",
                         "Truck Start",
                         "Bin Start",
                         "Truck FixedUpdate",
                         "Bin FixedUpdate",
                         "Truck OnTriggerEnter Gate",
                         "hook FixedStep",
                         "Truck Update",
                         "Bin Update",
                         "Truck routine after NextFrame",
                         "Truck animation event",
                         "hook Animation",
                         "Truck LateUpdate",
                         "Bin LateUpdate",
                         "hook Render",
                         "Bin OnDisable",
                         "Bin OnDestroy",
                         "hook EndOfFrame",
                     }));

    g_log.clear();
    world.Step(0.02f);
    // Start, the trigger enter, the animation event and Bin are all gone from this frame. The
    // fixed-update wait ends after the FixedStep hook but before Update, and the end-of-frame wait
    // ends after Render but before the EndOfFrame hook.
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "hook FrameBegin",
                         "Truck FixedUpdate",
                         "hook FixedStep",
                         "Truck routine after WaitForFixedUpdate",
                         "Truck Update",
                         "hook Animation",
                         "Truck LateUpdate",
                         "hook Render",
                         "Truck routine after WaitForEndOfFrame",
                         "hook EndOfFrame",
                     }));
}

// The engine's own hooks keep their named order whatever order the modules were loaded in; hooks
// added with a number follow them.
TEST(FrameOrderTest, NamedHooksRunInTheirOrderAndNumberedOnesAfter) {
    World world;
    std::vector<std::string> log;
    // Hooks are added in exactly the reverse of the expected order, so running them in order of
    // insertion could not pass. The -5 shows that even a negative number comes after the named
    // hooks.
    world.AddHook(
        FramePhase::EndOfFrame, [&] { log.push_back("numbered 5"); }, 5);
    world.AddHook(
        FramePhase::EndOfFrame, [&] { log.push_back("numbered -5"); }, -5);
    world.AddHook(
        FramePhase::EndOfFrame, [&] { log.push_back("physics"); }, HookOrder::PhysicsEndOfFrame);
    world.AddHook(
        FramePhase::EndOfFrame, [&] { log.push_back("scenes"); }, HookOrder::SceneLoads);
    world.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"scenes", "physics", "numbered -5", "numbered 5"}));
}

}  // namespace
