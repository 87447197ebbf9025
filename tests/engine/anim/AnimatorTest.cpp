/*
 * Plays controllers on an Animator frame by frame and checks poses, reported states and fired
 * events. The fixture builds a truck with an Animator and an event recorder, and an arm as its
 * child. Tests put clips and states into a controller, hand it to the animator, step the world and
 * then read back the arm's position or the state info. Most curves are straight lines or
 * constants, so each expected value can be worked out from the time played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Receives animation events by name, the way game components do.
class EventRecorder : public Behaviour {
public:
    // Kept in order of arrival, since the tests check the sequence of events as well as their
    // number.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    // The argument goes into the text, so Step(3) is recorded as "Step3" and shows that the
    // event's value arrived.
    void Step(int n) { calls.push_back("Step" + std::to_string(n)); }
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        // Offers the methods under the names that clip events use; an event carries only such a
        // name and an argument.
        v.Action("Hit", &EventRecorder::Hit);
        v.Action("Step", &EventRecorder::Step);
    }
};
ENGINE_REGISTER_COMPONENT(EventRecorder)

class Tint : public Behaviour, public IColorTarget {
public:
    // White sets each channel to 1, so a channel changed by mistake would show.
    Color color = Color::white();
    void SetAnimatedColor(Color c) override { color = c; }
    Color GetAnimatedColor() const override { return color; }
};

// Builds a clip with at most one curve. A null path leaves it without curves, for tests that need
// only time or events; the length is set by hand because there may be no key to derive it from.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, const char* path, const char* property,
                                    AnimationCurve curve) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(length);
    if (path) clip->SetCurve(path, property, std::move(curve));
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("Truck");
        arm = GameObject::Create("Arm")->transform();
        // Clip paths such as "Arm" are looked up from the object with the Animator, so the arm
        // hangs below it.
        arm->SetParent(root->transform(), false);
        recorder = root->AddComponent<EventRecorder>();
        animator = root->AddComponent<Animator>();
    }
    // Runs whole frames of `dt` until `seconds` have passed.
    void Run(float seconds, float dt = 0.05f) {
        // The small margin absorbs float rounding: ten additions of 0.05 may end just under 0.5,
        // which would otherwise run an eleventh frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    // Time in units of the state's length. It is not cut to the range 0 to 1, so 1.5 means half a
    // length past the end.
    float Normalized(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    // A member, so it exists before SetUp creates the first object.
    World world;
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DirectionParameterPlaysForwardsPastOneAndBackwardsBelowZero) {
    auto c = std::make_shared<AnimatorController>("Arm");
    c->AddParameter("Direction", 1.0f);
    c->AddLayer("Base");
    // The last argument names the parameter that multiplies the speed. The curve runs from 0 to 2
    // over one second, so x is twice the normalized time while that lies between 0 and 1.
    c->AddState(0, "Reach", Clip("Reach", 1.0f, "Arm", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 2)), 1.0f,
                "Direction");
    animator->SetController(c);

    Run(0.5f);
    EXPECT_NEAR(Normalized(), 0.5f, 1e-4f);
    EXPECT_NEAR(arm->localPosition().x, 1.0f, 1e-4f);

    Run(1.0f);
    EXPECT_NEAR(Normalized(), 1.5f, 1e-4f);            // keeps running past the end...
    EXPECT_NEAR(arm->localPosition().x, 2.0f, 1e-5f);  // ...while the pose holds the last key

    // Time has to come back from 1.5, so the pose rests on the last key for half a second before
    // it moves. Had time stopped at 1, the arm would end at 0 here and not at 1.
    animator->SetFloat("Direction", -1.0f);
    Run(1.0f);
    EXPECT_NEAR(Normalized(), 0.5f, 1e-4f);
    EXPECT_NEAR(arm->localPosition().x, 1.0f, 1e-4f);  // the same path, backwards, without a jump

    // The same rule at the start: time runs on below zero while the pose holds the first key.
    Run(1.0f);
    EXPECT_NEAR(Normalized(), -0.5f, 1e-4f);
    EXPECT_NEAR(arm->localPosition().x, 0.0f, 1e-5f);

    animator->SetFloat("Direction", 0.0f);
    Run(1.0f);
    EXPECT_NEAR(Normalized(), -0.5f, 1e-4f);  // 0 holds
    // A state answers to its short name and to the one with its layer in front.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Reach"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Reach"));
}

TEST_F(AnimatorTest, EventsFireOnceEachTimePlaybackCrossesThemEitherWay) {
    auto clip = Clip("Lift", 1.0f, nullptr, nullptr, {});
    // Added out of time order on purpose: "Step" at 0.25 still has to fire before "Hit" at 0.5.
    clip->AddEvent(0.5f, "Hit");
    clip->AddEvent(0.25f, "Step", ActionArg::Int(3));
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Direction", 1.0f);
    c->AddLayer("Base");
    c->AddState(0, "Lift", clip, 1.0f, "Direction");
    animator->SetController(c);

    // Frames that land exactly on the event times must not fire them twice.
    Run(1.5f, 0.25f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step3", "Hit"}));

    // Time runs from 1.5 back to -0.5 and meets the events in reverse, "Hit" first.
    animator->SetFloat("Direction", -1.0f);
    Run(2.0f, 0.25f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step3", "Hit", "Hit", "Step3"}));

    animator->SetFloat("Direction", 0.0f);
    Run(1.0f, 0.25f);
    EXPECT_EQ(recorder->calls.size(), 4u);

    // A looping clip fires on every loop.
    recorder->calls.clear();
    // Three loops of half a second fit into 1.5 s, with the event passed at 0.1, 0.6 and 1.1.
    auto loop = Clip("Walk", 0.5f, nullptr, nullptr, {});
    loop->SetLooping(true);
    loop->AddEvent(0.1f, "Hit");
    auto lc = std::make_shared<AnimatorController>();
    lc->AddLayer("Base");
    lc->AddState(0, "Walk", loop);
    animator->SetController(lc);
    Run(1.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Hit", "Hit", "Hit"}));
}

TEST_F(AnimatorTest, LayerSpeedParameterMultipliesEveryStateOfItsLayer) {
    // The clips are written inside the states instead of being named by path, so no files are
    // needed.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Direction_Arm", "default": 1}, {"name": "Direction_Claw", "default": 1}],
        "layers": [
            {"name": "Arm", "speedParameter": "Direction_Arm", "defaultState": "Forward", "states": [
                {"name": "Forward", "clip": {"length": 1}},
                {"name": "Up", "clip": {"length": 2}, "speed": 0.5}]},
            {"name": "Claw", "speedParameter": "Direction_Claw", "states": [
                {"name": "Close", "clip": {"length": 1}}]}
        ]})"),
                                          "inline");
    animator->SetController(c);
    animator->SetFloat("Direction_Arm", 2.0f);
    Run(0.25f);
    // Double speed covers 0.25 * 2 = 0.5 of the one-second clip.
    EXPECT_NEAR(Normalized(0), 0.5f, 1e-4f);
    EXPECT_NEAR(Normalized(1), 0.25f, 1e-4f);  // the other layer's parameter is untouched

    animator->Play("Up", 0, 0.0f);
    Run(0.5f);
    // speed 0.5 x parameter 2 over a 2 s clip: 0.5 s of play covers a quarter of it.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Up"));
    EXPECT_NEAR(Normalized(0), 0.25f, 1e-3f);
    // Reports the parameter's share alone; the state's own speed of 0.5 is not mixed in.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNewStateAndThenReportsIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base");
    // Constant poses at -1 and 1 make x show the blend directly: x = -1 + 2 * weight.
    c->AddState(0, "Left", Clip("Left", 1.0f, "Arm", "localPosition.x", AnimationCurve::Constant(0, 1, -1)));
    c->AddState(0, "Right", Clip("Right", 1.0f, "Arm", "localPosition.x", AnimationCurve::Constant(0, 1, 1)));
    animator->SetController(c);
    Run(0.1f);
    EXPECT_NEAR(arm->localPosition().x, -1.0f, 1e-5f);

    // The duration is a fraction of the current state's length and not a number of seconds; the
    // two agree here only because "Left" lasts one second.
    animator->CrossFade("Right", 0.5f);         // half of Left's second
    EXPECT_FALSE(animator->IsInTransition(0));  // takes effect at the next advance
    Run(0.25f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Left"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Right"));
    // Half of the fade has passed, so the weight is 0.5 and x = -1 + 1 = 0.
    EXPECT_NEAR(arm->localPosition().x, 0.0f, 1e-4f);

    // Brings the total to 0.55 s, just past the fade. From then on "Right" is the current state
    // and no longer the next one.
    Run(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Right"));
    EXPECT_NEAR(arm->localPosition().x, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, UpperLayerOverridesWhereItAnimatesByItsWeight) {
    auto base = std::make_shared<AnimationClip>("Base");
    base->SetCurve("Arm", "localPosition.x", AnimationCurve::Constant(0, 1, 1));
    base->SetCurve("Arm", "localPosition.y", AnimationCurve::Constant(0, 1, 1));
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Arm");
    c->AddState(0, "Pose", base);
    c->AddLayer("Claw");
    // Animates only x, so the lower layer's y has to show through whatever the weight.
    c->AddState(1, "Grip", Clip("Grip", 1.0f, "Arm", "localPosition.x", AnimationCurve::Constant(0, 1, 5)));
    animator->SetController(c);

    Run(0.1f);
    EXPECT_NEAR(arm->localPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(arm->localPosition().y, 1.0f, 1e-5f);  // only layer 0 animates y
    EXPECT_NEAR(arm->localPosition().z, 0.0f, 1e-5f);  // nothing animates z: the rest pose

    animator->SetLayerWeight(1, 0.5f);
    Run(0.05f);
    // The weight moves x from the lower value towards the upper one: 1 + (5 - 1) * 0.5 = 3.
    EXPECT_NEAR(arm->localPosition().x, 3.0f, 1e-5f);
}

TEST_F(AnimatorTest, ExitTimeTransitionStartsTheNextStateByItself) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base");
    int intro = c->AddState(0, "Intro", Clip("Intro", 0.5f, nullptr, nullptr, {}));
    int idle = c->AddState(0, "Idle", Clip("Idle", 1.0f, nullptr, nullptr, {}));
    // Leaves "Intro" at normalized time 1, which is 0.5 s, with no fade. The runs stop on either
    // side of it, at 0.4 and 0.6 s.
    c->AddTransition(0, intro, idle, 1.0f, 0.0f);
    animator->SetController(c);

    Run(0.4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Intro"));
    Run(0.2f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The two hashes differ: one is taken from the state's name alone, the other from the name
    // with its layer.
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
}

TEST_F(AnimatorTest, DrivesColourTargetsAndActiveFlagsOfChildren) {
    // Added before the controller is set, so the colour target is there when the clip's "color.a"
    // looks for one.
    Tint* tint = arm->gameObject()->AddComponent<Tint>();
    GameObject* light = GameObject::Create("Light");
    light->transform()->SetParent(arm, false);
    auto clip = std::make_shared<AnimationClip>("Flash");
    clip->SetCurve("Arm", "color.a", AnimationCurve::Linear(0, 1, 1, 0));
    // Infinite tangents make a step from 1 to 0 at half a second, as a flag has no values in
    // between.
    AnimationCurve off({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(0.5f, 0, Mathf::Infinity, 0)});
    clip->SetCurve("Arm/Light", "active", off);
    clip->SetLength(1.0f);
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base");
    c->AddState(0, "Flash", clip);
    animator->SetController(c);

    Run(0.25f);
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(tint->color.r, 1.0f);  // unanimated channels keep the bound value
    EXPECT_TRUE(light->activeSelf());
    // At 0.75 s in total, the step at 0.5 s has been passed.
    Run(0.5f);
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(AnimatorTest, DeactivationStartsOverWhileDisablingOnlyFreezes) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base");
    c->AddState(0, "Idle", Clip("Idle", 1.0f, nullptr, nullptr, {}));
    c->AddState(0, "Wave", Clip("Wave", 1.0f, "Arm", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1)));
    animator->SetController(c);
    // Plays a state other than the default, so that starting over can be told from merely carrying
    // on.
    animator->Play("Wave", 0, 0.0f);
    Run(0.5f);

    animator->SetEnabled(false);
    // The world keeps stepping, but the disabled animator takes no time from it and keeps its
    // state.
    Run(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_NEAR(Normalized(), 0.5f, 1e-4f);
    animator->Update(0.25f);  // a manual advance works on a disabled animator
    EXPECT_NEAR(Normalized(), 0.75f, 1e-4f);
    // A manual update writes the pose too, not just the time.
    EXPECT_NEAR(arm->localPosition().x, 0.75f, 1e-4f);
    animator->SetEnabled(true);

    root->SetActive(false);
    // No frame runs before the checks, so the return to the default state has to be visible at
    // once.
    root->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
}

TEST_F(AnimatorTest, WrongNamesAndValuesAreReportedOrIgnored) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base");
    c->AddState(0, "Idle", Clip("Idle", 1.0f, nullptr, nullptr, {}));
    animator->SetController(c);
    LogCapture log;
    animator->Play("Missing", 0, 0.0f);
    animator->SetFloat("Nope", 1.0f);
    // The same unknown name twice: the second call must not add another warning.
    animator->SetFloat("Nope", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0.0f);
    animator->GetCurrentAnimatorStateInfo(3);
    // Repeated for the same reason: the missing layer 3 is to be reported once, though code may
    // ask for it every frame.
    animator->GetCurrentAnimatorStateInfo(3);
    Run(0.1f);
    // Asking for an unknown state leaves the current one playing.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(log.Contains("no state 'Missing'"));
    EXPECT_EQ(log.Count(LogType::Warning), 2);  // the missing state, and the parameter once
    EXPECT_EQ(log.Count(LogType::Error), 1);    // the layer index once

    // Values that would break the timeline for good are ignored.
    auto loop = Clip("Spin", 0.5f, nullptr, nullptr, {});
    loop->SetLooping(true);
    loop->AddEvent(0.1f, "Hit");
    auto lc = std::make_shared<AnimatorController>();
    lc->AddParameter("Direction", 1.0f);
    lc->AddLayer("Base");
    lc->AddState(0, "Spin", loop, 1.0f, "Direction");
    animator->SetController(lc);
    // NaN must not get into the timeline: any sum with it is NaN again, so playback could never
    // recover. Infinity leads to the same place, for example when multiplied by 0.
    animator->SetFloat("Direction", std::nanf(""));
    animator->SetSpeed(INFINITY);
    animator->Update(NAN);
    // The rejected value leaves the parameter at its default.
    EXPECT_FLOAT_EQ(animator->GetFloat("Direction"), 1.0f);
    // A time so large that one more loop does not change it: events stay bounded, no hang.
    animator->Play("Spin", 0, 1e30f);
    // At 1e30 neighbouring floats are much more than 1 apart, so adding one loop rounds back to
    // the same number, and a walk from loop to loop would never reach its end.
    animator->Update(0.1f);
    // Covers far more loops than could be played one at a time, so the events fired by one update
    // need an upper limit.
    animator->Update(1e20f);
    EXPECT_LE(recorder->calls.size(), 17u);
    EXPECT_TRUE(std::isfinite(Normalized()));
}

}  // namespace
