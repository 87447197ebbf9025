/*
 * Tests coroutines that run on a Behaviour, and the frame clock that drives them. A routine runs
 * inside StartRoutine up to its first wait; from then on World::Step resumes it at the phase its
 * wait names. The tests step the world by hand and compare lists that the routines and the Host's
 * callbacks append to, so order is checked as well as timing. Time scale is static state, so each
 * change to it stays in force for the steps that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> log;
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
};

// Never ends by itself, so a growing list shows that the routine is still alive. It keeps a
// reference to the list, which must outlive the last resume.
Routine Ticker(std::vector<int>& ticks) {
    for (int i = 0;; ++i) {
        ticks.push_back(Time::frameCount());
        co_await NextFrame();
    }
}

Routine Waits(std::vector<std::string>& log, float scaled, float real) {
    log.push_back("begin");
    co_await WaitForSeconds(scaled);
    log.push_back("scaled");
    co_await WaitForSecondsRealtime(real);
    log.push_back("real");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child begin");
    co_await NextFrame();
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begin");
    co_await Child(log);
    log.push_back("parent end");
}

Routine PhaseProbe(Host* h) {
    co_await NextFrame();
    h->log.push_back("after next frame");
    co_await WaitForEndOfFrame();
    h->log.push_back("end of frame");
    co_await WaitForFixedUpdate();
    h->log.push_back("after fixed step");
}

class RoutineTest : public ::testing::Test {
protected:
    // Declared before host, because members are initialised in order and the host object is
    // created inside this world.
    World world;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrameAfterUpdate) {
    std::vector<int> ticks;
    // One frame goes by first, so the routine's first tick, taken inside StartRoutine, records
    // frame 1.
    world.Step(0.016f);
    host->StartRoutine(Ticker(ticks));
    EXPECT_EQ(ticks, (std::vector<int>{1}));
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));

    host->log.clear();
    host->StartRoutine(PhaseProbe(host));
    world.Step(0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"Update", "after next frame", "LateUpdate", "end of frame"}));
    host->log.clear();
    // A frame of 0.02 s is as long as a fixed step, so one is due whatever remainder is carried
    // over.
    world.Step(0.02f);
    EXPECT_EQ(host->log.front(), "after fixed step") << "resumed in the fixed step, before Update";
}

TEST_F(RoutineTest, ScaledWaitsStallUnderTimeScaleZeroAndRealWaitsDoNot) {
    std::vector<std::string> log;
    host->StartRoutine(Waits(log, 0.1f, 0.1f));
    Time::SetTimeScale(0.0f);
    // 30 frames make 0.48 s of real time, far past the 0.1 s wait, yet scaled time stands still.
    for (int i = 0; i < 30; ++i) world.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Time::SetTimeScale(1.0f);
    // 8 frames make 0.128 s: the scaled wait ends at 0.112 s, and the 0.016 s left over are too
    // short for the real wait that follows.
    for (int i = 0; i < 8; ++i) world.Step(0.016f);
    EXPECT_EQ(log.back(), "scaled");
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 8; ++i) world.Step(0.016f);
    EXPECT_EQ(log.back(), "real") << "real time runs on at time scale 0";
}

TEST_F(RoutineTest, NestedRoutinesAndWaitingForAHandle) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    world.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));

    std::vector<std::string> other;
    RoutineHandle h = host->StartRoutine(Waits(other, 0.05f, 0.0f));
    bool waited = false;
    // The handle is taken by value, so the coroutine frame holds its own copy across the wait.
    auto waiter = [](RoutineHandle target, bool& flag) -> Routine {
        co_await target;
        flag = true;
    };
    host->StartRoutine(waiter(h, waited));
    world.Step(0.016f);
    EXPECT_FALSE(waited);
    for (int i = 0; i < 8; ++i) world.Step(0.016f);
    EXPECT_TRUE(waited);
}

TEST_F(RoutineTest, DisablingDeactivatingOrDestroyingTheHostStopsItsRoutines) {
    struct Case {
        const char* what;
        std::function<void(Host*)> act;
        size_t extra;  // ticks still due: a destruction lands at the end of the frame
    };
    const Case cases[] = {
        {"disable", [](Host* h) { h->SetEnabled(false); }, 0},
        {"deactivate", [](Host* h) { h->gameObject()->SetActive(false); }, 0},
        {"destroy", [](Host* h) { Object::Destroy(h->gameObject()); }, 1},
        {"stop all", [](Host* h) { h->StopAllRoutines(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host* h = GameObject::Create(c.what)->AddComponent<Host>();
        std::vector<int> ticks;
        h->StartRoutine(Ticker(ticks));
        world.Step(0.016f);
        // Two ticks by now, one from the start and one from the step.
        size_t before = ticks.size();
        c.act(h);
        world.Step(0.016f);
        world.Step(0.016f);
        EXPECT_EQ(ticks.size(), before + c.extra);
    }
    // A routine that stops itself while running ends at its next wait.
    std::vector<int> ticks;
    // Passed by reference because StartRoutine returns the handle after the first part has run; it
    // is filled in by the time the routine resumes and reads it.
    RoutineHandle self;
    auto selfStopper = [](Host* h, RoutineHandle& me, std::vector<int>& t) -> Routine {
        t.push_back(1);
        co_await NextFrame();
        h->StopRoutine(me);
        t.push_back(2);
        co_await NextFrame();
        t.push_back(3);
    };
    self = host->StartRoutine(selfStopper(host, self, ticks));
    for (int i = 0; i < 3; ++i) world.Step(0.016f);
    // StopRoutine does not cut the running code short: 2 is still added, and the wait after it
    // never returns.
    EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
}

TEST(TimeTest, FixedStepsCatchUpWithScaledTimeAndAreBounded) {
    World world;
    struct Counter : Behaviour {
        int fixed = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            seenDelta = Time::deltaTime();
        }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    world.Step(0.05f);  // 2.5 steps of 0.02 s
    EXPECT_EQ(c->fixed, 2);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f) << "deltaTime inside FixedUpdate is the fixed step";
    world.Step(0.01f);
    EXPECT_EQ(c->fixed, 3) << "the remainder carries over";
    world.Step(10.0f);  // a long stall is clamped to the maximum frame time
    // Unclamped, 10 s would give 500 fixed steps; the bound of 17 allows for 0.34 s at most.
    EXPECT_LE(c->fixed, 3 + 17);
    Time::SetTimeScale(0.0f);
    int before = c->fixed;
    world.Step(0.1f);
    EXPECT_EQ(c->fixed, before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}
