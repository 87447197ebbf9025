/*
 * Checks that a world in full swing steps without heap allocations, and that hooks may change the
 * hook list while it is being run. Busy components keep an event, a routine and the update
 * callbacks going, and a warm-up lets storage grow before allocations are counted.
 */
#include <gtest/gtest.h>

#include <array>

#include "AllocationCounter.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

Event<int> g_tick;

class Busy : public Behaviour {
public:
    int sum = 0;
    void OnEnable() override { g_tick.Add(this, &Busy::OnTick); }
    void OnDisable() override { g_tick.Remove(this, &Busy::OnTick); }
    void Start() override { StartRoutine(Loop()); }
    // Each of the 64 components raises the event that all of them listen to, so a frame makes 64 *
    // 64 = 4096 OnTick calls.
    void Update() override { g_tick.Raise(1); }
    void FixedUpdate() override { ++sum; }
    void LateUpdate() override { sum += 2; }
    void OnTick(int v) { sum += v; }

private:
    Routine Loop() {
        // Never ends, so the routine keeps going through all three kinds of wait while allocations
        // are counted.
        while (true) {
            co_await NextFrame();
            ++sum;
            co_await WaitForSeconds(0.05f);
            co_await WaitForEndOfFrame();
        }
    }
};

}  // namespace

TEST(SteadyFrameTest, FramesAllocateNothingOnceRunning) {
    World world;
    for (int i = 0; i < 64; ++i) GameObject::Create("Busy")->AddComponent<Busy>();
    // A hook whose capture is too big for std::function's inline buffer: copying it per call
    // would allocate every frame.
    std::array<int, 16> big{};
    int calls = 0;
    for (FramePhase phase : {FramePhase::FrameBegin, FramePhase::FixedStep, FramePhase::Animation, FramePhase::Render,
                             FramePhase::EndOfFrame})
        world.AddHook(phase, [big, &calls] { calls += big[0] + 1; });
    // Half a second of frames, enough for several passes of the routine.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);

    uint64_t before = coretest::AllocationCount();
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(coretest::AllocationCount() - before, 0u);
    EXPECT_GT(calls, 0);
}

TEST(SteadyFrameTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
    World world;
    std::vector<std::string> log;
    int self = 0;
    // The hook captures self by reference because its id is known only after AddHook returns.
    self = world.AddHook(FramePhase::EndOfFrame, [&] {
        log.push_back("once");
        world.RemoveHook(self);
        world.AddHook(
            FramePhase::EndOfFrame, [&] { log.push_back("added"); }, -5);
    });
    world.AddHook(
        FramePhase::EndOfFrame, [&] { log.push_back("later"); }, 10);
    world.Step(0.01f);
    world.Step(0.01f);
    // The hook added during the first frame waits for the second, where its order of -5 puts it
    // ahead of "later" at 10.
    EXPECT_EQ(log, (std::vector<std::string>{"once", "later", "added", "later"}));
}
