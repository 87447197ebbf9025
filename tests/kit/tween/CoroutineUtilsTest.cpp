/*
 * Exercises the tween and wait routines frame by frame with fixed time steps, so each reported
 * value can be computed exactly. A routine is either handed to the shared host with Run or started
 * through the Auto functions, which use the same host and return a handle for stopping it. Its
 * first step runs inside that starting call with the time of the current frame, and later steps
 * run in world steps. Tests therefore count one report before the first world step, and end
 * callbacks arrive one resume after the last report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "kit/tween/AutoExtensions.h"
#include "kit/tween/CoroutineHelper.h"
#include "kit/tween/CoroutineUtils.h"

using namespace engine;
using VTCore::Utils::AutoExtensions;
using VTCore::Utils::CoroutineHelper;
using VTCore::Utils::CoroutineUtils;
using Ease = VTCore::Utils::VTEase::Type;

namespace {

class CoroutineUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fetched before the first step and kept for the whole test. Stopping or disabling this
        // one object affects the tweens started through the Auto functions too.
        host = CoroutineHelper::Instance();
        // A first frame so that routines started now see a frame time.
        world.Step(0.25f);
        object = GameObject::Create("Target")->transform();
    }
    // Four default frames make one second of game time, so a tween of length 1 advances by a
    // quarter for each frame.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    World world;
    CoroutineHelper* host = nullptr;
    Transform* object = nullptr;
};

}  // namespace

TEST_F(CoroutineUtilsTest, DurationTweenStepsUntilElapsedPassesDurationThenEnds) {
    std::vector<float> values;
    int finished = 0;
    // The routine goes on while elapsed is not greater than the duration, adding the frame time
    // before it reports. Elapsed runs 0.25, 0.5, 0.75, 1.0 and 1.25, so there are five reports,
    // and the resume after them makes the end callback.
    host->Run(CoroutineUtils::LerpFloat(
        0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); }, [&] { ++finished; }));
    // The first step runs at once with this frame's time.
    EXPECT_EQ(values, std::vector<float>({0.25f}));
    Frames(3);
    EXPECT_EQ(values, std::vector<float>({0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(finished, 0) << "elapsed landed exactly on the duration: one more step follows";
    Frames(1);
    EXPECT_EQ(values.back(), 1.0f) << "progress 1.25 clamped to 1";
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(values.size(), 5u);
    // Further frames show that the finished routine is gone and the callback does not repeat.
    Frames(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineUtilsTest, MoveToCutsOvershootWhenClampedAndSnapsBackWhenNot) {
    for (bool clamp : {true, false}) {
        // The second pass reuses the object, so the position left by the first has to be cleared.
        object->SetPosition(Vector3::zero());
        float highest = 0.0f;
        int reports = 0;
        bool finished = false;
        host->Run(CoroutineUtils::MoveTo(
            object, {0, 0, 0}, {10, 0, 0}, 1.0f, Ease::OUT_BACK,
            [&](Vector3 p) { highest = std::max(highest, p.x), ++reports; }, [&] { finished = true; }, clamp));
        int reportsBeforeEnd = 0;
        // Running until the end callback also keeps the captured locals alive for as long as the
        // routine uses them. The count is saved before each step, so after the loop it holds the
        // reports made before the step that finished.
        while (!finished) {
            reportsBeforeEnd = reports;
            world.Step(0.02f);
        }
        // This ease rises past its target before settling. With the cut it stops at 10, without it
        // the peak is near 11; the tolerance allows for the peak falling between two samples of
        // 0.02.
        if (clamp)
            EXPECT_LE(highest, 10.0f);
        else
            EXPECT_NEAR(highest, 11.0f, 0.1f) << "about 10% of the distance";
        EXPECT_EQ(reports, reportsBeforeEnd) << "the end step does not report";
        EXPECT_EQ(object->position(), Vector3(10, 0, 0));
    }
}

TEST_F(CoroutineUtilsTest, LerpFloatLastValueIsExactlyTheEndForEveryCurveWhenClamped) {
    for (int type = 0; type <= 30; ++type) {
        float last = -1.0f;
        bool finished = false;
        // The first tween passes through 0.25, 0.55, 0.85 and 1.15, so the duration is never hit
        // exactly. Progress is cut to 1 before easing, and the comparison is exact, so each curve
        // must return precisely 1 there.
        host->Run(CoroutineUtils::LerpFloat(
            0.0f, 10.0f, 1.0f, [&](float v) { last = v; }, [&] { finished = true; }, static_cast<Ease>(type)));
        while (!finished) world.Step(0.3f);
        EXPECT_EQ(last, 10.0f) << "ease " << type;
    }
}

TEST_F(CoroutineUtilsTest, UnclampedLerpFloatEndsAboveTheEndWithNoCorrection) {
    std::vector<float> values;
    bool finished = false;
    host->Run(CoroutineUtils::LerpFloat(
        0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }, [&] { finished = true; }, Ease::LINEAR, false));
    while (!finished) world.Step(0.3f);
    ASSERT_FALSE(values.empty());
    // There is no target object to put on the end value here. A caller who turns clamping off
    // receives the last overshooting value and has to deal with it, unlike with MoveTo, which sets
    // the end position.
    EXPECT_GT(values.back(), 10.0f);
    EXPECT_NEAR(values.back(), 11.5f, 1e-4f) << "elapsed 0.25 + 3 x 0.3";
}

TEST_F(CoroutineUtilsTest, ScaledTweenFreezesUnderTimeScaleZeroAndRealTimeRunsOn) {
    float scaled = -1.0f, real = -1.0f;
    bool realDone = false;
    host->Run(CoroutineUtils::LerpFloat(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }));
    // The last two arguments are clamping and real time. Both tweens have already made their first
    // step before the scale drops to zero.
    host->Run(CoroutineUtils::LerpFloat(
        0.0f, 1.0f, 1.0f, [&](float v) { real = v; }, [&] { realDone = true; }, Ease::LINEAR, true, true));
    Time::SetTimeScale(0.0f);
    float frozen = 0.0f;
    // One frame passes at the new scale before the value is noted, so a change still due from the
    // old scale could not disturb the comparison.
    Frames(1);
    frozen = scaled;
    // Eight frames of 0.25 are two seconds of real time, well past the one second the real-time
    // tween needs.
    Frames(8);
    EXPECT_EQ(scaled, frozen);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(real, 1.0f);
    // The frozen tween was paused and not ended, so it moves on from its held value once time
    // flows again.
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_GT(scaled, frozen);
}

TEST_F(CoroutineUtilsTest, WaitsCallBackAtTheRightFrame) {
    int zero = 0, three = 0, delay = 0, realDelay = 0, endOfFrame = 0;
    // A wait of zero frames calls back inside Run, before any world step.
    host->Run(CoroutineUtils::WaitFrames(0, [&] { ++zero; }));
    EXPECT_EQ(zero, 1) << "no wait: at the first step";
    host->Run(CoroutineUtils::WaitFrames(3, [&] { ++three; }));
    host->Run(CoroutineUtils::Delay(0.5f, [&] { ++delay; }));
    host->Run(CoroutineUtils::DelayRealtime(0.5f, [&] { ++realDelay; }));
    host->Run(CoroutineUtils::WaitForEndOfFrame([&] { ++endOfFrame; }));
    EXPECT_EQ(endOfFrame, 0);
    // Frozen time separates the kinds of wait: two frames of 0.25 satisfy the real delay of 0.5,
    // frame counting goes on as usual, and the scaled delay gains nothing.
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(endOfFrame, 1);
    EXPECT_EQ(three, 0);
    EXPECT_EQ(realDelay, 1);
    EXPECT_EQ(delay, 0) << "scaled delay waits while the game is frozen";
    Frames(1);
    EXPECT_EQ(three, 1) << "third frame after the start";
    Time::SetTimeScale(1.0f);
    // Two frames at normal scale supply the full 0.5 seconds the scaled delay still needed.
    Frames(2);
    EXPECT_EQ(delay, 1);
    EXPECT_EQ(zero + three + realDelay + endOfFrame, 4) << "each callback once";
}

TEST_F(CoroutineUtilsTest, RotateIsSpeedDrivenAndNeverEndsWithoutSpeed) {
    bool done = false, never = false;
    std::vector<Vector3> reported;
    // A second object keeps the two rotations from writing over each other.
    Transform* other = GameObject::Create("Other")->transform();
    host->Run(CoroutineUtils::Rotate(
        object, {0, 90, 0}, 1.0f, Ease::LINEAR, [&](Vector3 e) { reported.push_back(e); }, [&] { done = true; }));
    // With a speed of zero the progress stays where it is, so this routine has no way to reach its
    // end.
    host->Run(CoroutineUtils::Rotate(other, {0, 90, 0}, 0.0f, Ease::LINEAR, {}, [&] { never = true; }));
    ASSERT_EQ(reported.size(), 1u);
    // Compared as rotations because different Euler triples can describe the same one.
    EXPECT_EQ(Quaternion::Euler(reported[0]), Quaternion::identity()) << "the first frame shows the start";
    Frames(2);
    // Progress grows by frame time times speed, so two frames after the start it is 0.5, half of
    // 90 degrees. Unlike the duration tweens, the first step adds nothing.
    EXPECT_NEAR(reported.back().y, 45.0f, 0.01f);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(object->rotation(), Quaternion::Euler(0, 90, 0));
    Frames(50);
    EXPECT_FALSE(never);
}

TEST_F(CoroutineUtilsTest, RotateToKeepsTheLastInterpolatedRotation) {
    bool done = false;
    Vector3 last;
    // Unclamped linear: the last step is at progress 1.2 and there is no snap back.
    host->Run(CoroutineUtils::RotateTo(
        object, {0, 90, 0}, 1.0f, Ease::LINEAR, [&](Vector3 e) { last = e; }, [&] { done = true; }, false));
    while (!done) world.Step(0.3f);
    // The rotation is left at the overshooting value, so a caller who needs the exact target has
    // to keep clamping on or set it afterwards.
    EXPECT_GT(last.y, 90.0f);
    EXPECT_NEAR(object->eulerAngles().y, last.y, 1e-3f);

    // No interpolation step at all: the object ends on the target.
    Transform* other = GameObject::Create("Other")->transform();
    done = false;
    // A duration of zero finishes inside Run, which is why the flag is checked with no frame in
    // between.
    host->Run(CoroutineUtils::RotateTo(other, {0, 30, 0}, 0.0f, Ease::LINEAR, {}, [&] { done = true; }));
    EXPECT_TRUE(done);
    EXPECT_EQ(other->rotation(), Quaternion::Euler(0, 30, 0));
}

TEST_F(CoroutineUtilsTest, LocalVariantsDriveParentRelativeValues) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({100, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    // Passing false keeps the local values as they are, so the object takes on the parent's place
    // and turn.
    object->SetParent(parent, false);
    bool moved = false, turned = false;
    host->Run(CoroutineUtils::MoveToLocal(object, {0, 0, 0}, {0, 5, 0}, 0.5f, Ease::LINEAR, {}, [&] { moved = true; }));
    host->Run(CoroutineUtils::RotateToLocal(object, {0, 0, 0}, 0.5f, Ease::LINEAR, {}, [&] { turned = true; }));
    // With a duration of 0.5 the steps are at 0.25, 0.5 and 0.75 and the end follows on the third
    // frame, so four are enough for both.
    Frames(4);
    ASSERT_TRUE(moved && turned);
    EXPECT_EQ(object->localPosition(), Vector3(0, 5, 0));
    // The local offset points along y, the axis the parent is turned around, so the turn leaves it
    // alone and only the parent's position is added.
    EXPECT_EQ(object->position(), Vector3(100, 5, 0));
    EXPECT_EQ(object->localRotation(), Quaternion::identity());
    EXPECT_EQ(object->rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(CoroutineUtilsTest, StoppedTweenCallsNothingAndKeepsItsLastValue) {
    int reports = 0, finished = 0;
    auto handle = AutoExtensions::AutoScaleTo(
        object, {1, 1, 1}, {3, 3, 3}, 1.0f, Ease::LINEAR, [&](Vector3) { ++reports; }, [&] { ++finished; });
    ASSERT_TRUE(handle);
    Frames(1);
    // Progress is 0.25 at the start and 0.5 after one frame, so the scale is held at 2 on each
    // axis.
    Vector3 held = object->localScale();
    // Stopping neither jumps to the end value nor makes the end callback. Code that needs either
    // has to do it itself.
    host->Stop(handle);
    Frames(10);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(object->localScale(), held);

    // Disabling the host stops its routines as well.
    AutoExtensions::AutoMoveTo(object, {0, 0, 0}, {1, 0, 0}, 1.0f, Ease::LINEAR, {}, [&] { ++finished; });
    host->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(finished, 0);
}

TEST_F(CoroutineUtilsTest, TweenOfADestroyedTargetEndsQuietly) {
    int reports = 0, finished = 0;
    AutoExtensions::AutoMoveTo(
        object, {0, 0, 0}, {1, 0, 0}, 1.0f, Ease::LINEAR, [&](Vector3) { ++reports; }, [&] { ++finished; });
    AutoExtensions::AutoRotateTo(object, {0, 90, 0}, 1.0f, Ease::LINEAR, {}, [&] { ++finished; });
    // Destruction takes effect at the end of the frame, so the move still reports once more in the
    // next step. After that the routines find their target gone and end without the end callback.
    Object::Destroy(object->gameObject());
    Frames(10);
    EXPECT_EQ(reports, 2) << "the object goes at the end of the frame that destroyed it";
    EXPECT_EQ(finished, 0);
    // A routine that kept waiting on the missing target would still be counted here.
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(CoroutineUtilsTest, LerpAlphaIgnoresTheColoursOwnAlpha) {
    std::vector<Color> seen;
    bool done = false;
    // Red, green and blue are passed through and alpha comes from the tween alone. The first step
    // is 0.25 / 0.5 = 0.5, and the 0.9 given with the colour does not appear.
    host->Run(CoroutineUtils::LerpAlpha(
        Color(0.2f, 0.4f, 0.6f, 0.9f), 0.0f, 1.0f, 0.5f, [&](Color c) { seen.push_back(c); }, Ease::LINEAR,
        [&] { done = true; }));
    Frames(3);
    ASSERT_TRUE(done);
    EXPECT_EQ(seen.front(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(seen.back(), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(CoroutineUtilsTest, GraphicAlphaKeepsTheColourReadAtCreation) {
    auto* image = GameObject::Create("Image")->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    std::vector<float> alphas;
    bool done = false;
    // The colour is captured when the routine is created, not when it first runs, so the blue set
    // before Run is overwritten by the red read here.
    Routine routine = CoroutineUtils::LerpAlpha(
        image, 1.0f, 0.0f, 0.5f, Ease::LINEAR, [&](float a) { alphas.push_back(a); }, [&] { done = true; });
    image->SetColor({0, 0, 1, 1});  // changed before the routine starts
    host->Run(std::move(routine));
    Frames(3);
    ASSERT_TRUE(done);
    // Alpha falls to 1 - 0.25 / 0.5 = 0.5, then to 0 at elapsed 0.5, and the step at 0.75 is
    // clamped and reports 0 again.
    EXPECT_EQ(alphas, std::vector<float>({0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0));
}

TEST_F(CoroutineUtilsTest, MaterialRendererAndGroupTargets) {
    auto material = std::make_shared<Material>("Paint", Color(0, 1, 0, 1));
    auto* group = GameObject::Create("Group")->AddComponent<CanvasGroup>();
    auto* graphic = GameObject::Create("Graphic")->AddComponent<Image>();
    int finished = 0;
    AutoExtensions::AutoLerpColourTo(material, Color(0, 0, 0, 1), Color(1, 1, 1, 1), 0.5f, Ease::LINEAR, {},
                                     [&] { ++finished; });
    AutoExtensions::AutoLerpAlphaTo(group, 1.0f, 0.0f, 0.5f, Ease::LINEAR, {}, [&] { ++finished; });
    // The null in the easing position selects the curve overload, where no curve means a straight
    // line.
    AutoExtensions::AutoLerpColourTo(graphic, Color(0, 0, 0, 1), Color(0, 0, 1, 1), 0.5f, nullptr, {},
                                     [&] { ++finished; });
    Frames(3);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(material->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(graphic->color(), Color(0, 0, 1, 1));
}

TEST_F(CoroutineUtilsTest, RoutinesReleaseTheirTargetReferencesExactlyOnce) {
    // The baseline is taken before any tween exists, so references held elsewhere are already in
    // it and only the routines can raise the count.
    const long before = object->anchor().use_count();
    // Ten seconds is far longer than the two frames run below, so these tweens are still active
    // and holding their target when they are stopped.
    auto move = AutoExtensions::AutoMoveTo(object, {0, 0, 0}, {1, 0, 0}, 10.0f);
    auto scale = AutoExtensions::AutoScaleTo(object, {1, 1, 1}, {2, 2, 2}, 10.0f);
    auto turn = AutoExtensions::AutoRotateTo(object, {0, 90, 0}, 10.0f);
    Frames(2);
    EXPECT_GT(object->anchor().use_count(), before);
    host->Stop(move);
    host->Stop(scale);
    host->Stop(turn);
    // Checked without a frame in between: stopping must destroy the routine and its references at
    // once, not at the next step.
    EXPECT_EQ(object->anchor().use_count(), before);
    // Tweens that run to their end let go the same way.
    host->Run(CoroutineUtils::MoveTo(object, {0, 0, 0}, {1, 0, 0}, 0.25f));
    Frames(3);
    EXPECT_EQ(object->anchor().use_count(), before);
}

TEST_F(CoroutineUtilsTest, ZeroDurationSnapsWithoutNaNEvenWhenTimeStands) {
    Time::SetTimeScale(0.0f);
    // The current frame must itself have a length of zero, since the first step of a routine reads
    // that time.
    Frames(1);
    std::vector<Vector3> reported;
    host->Run(CoroutineUtils::MoveTo(object, {0, 0, 0}, {3, 0, 0}, 0.0f, Ease::LINEAR,
                                     [&](Vector3 p) { reported.push_back(p); }));
    // The zero-length tween still makes one report inside Run, and that report already carries the
    // end position.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], Vector3(3, 0, 0)) << "no time passed and no duration: progress 1, not 0 / 0";
    EXPECT_EQ(object->position(), Vector3(3, 0, 0));
    // The time scale is set through a static call, so it is put back to the normal value before
    // the test ends.
    Time::SetTimeScale(1.0f);
}

// One implementation behind both easing forms and both LerpFloat argument orders: an ease type,
// the curve that draws the same line, and either order give the same steps.
TEST_F(CoroutineUtilsTest, EaseTypeCurveAndBothLerpFloatOrdersGiveTheSameSteps) {
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<float> byType, byCurve, byNullCurve, familyOrder;
    int finished = 0;
    // The same callback goes to four tweens, so the count of four below proves that each argument
    // order really connects it.
    auto done = [&] { ++finished; };
    host->Run(CoroutineUtils::LerpFloat(
        0.0f, 4.0f, 1.0f, [&](float v) { byType.push_back(v); }, done, Ease::LINEAR));
    host->Run(CoroutineUtils::LerpFloat(
        0.0f, 4.0f, 1.0f, [&](float v) { byCurve.push_back(v); }, done, &line));
    host->Run(CoroutineUtils::LerpFloat(
        0.0f, 4.0f, 1.0f, [&](float v) { byNullCurve.push_back(v); }, done, nullptr));
    // Here the ease comes before the end callback, the order the other tween functions use.
    host->Run(CoroutineUtils::LerpFloat(
        0.0f, 4.0f, 1.0f, [&](float v) { familyOrder.push_back(v); }, Ease::LINEAR, done));
    Frames(6);
    EXPECT_EQ(finished, 4);
    // Each quarter second adds 1 to the value. The fifth step is past the duration and is clamped,
    // so 4 appears twice.
    EXPECT_EQ(byType, std::vector<float>({1.0f, 2.0f, 3.0f, 4.0f, 4.0f}));
    EXPECT_EQ(byCurve, byType);
    EXPECT_EQ(byNullCurve, byType);
    EXPECT_EQ(familyOrder, byType);
}
