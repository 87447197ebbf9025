/*
 * Plays short clips through a UIAnimator on a popup and checks what it reports, when it calls back
 * and where the popup ends up. The fixture builds a controller, registers most of its states with
 * the UIAnimator and steps a World in frames of 0.1 s. Tests call PlayAnimation, step a counted
 * number of frames, then compare the UIAnimator's view with the Animator's own state. The frame
 * counts matter: a request takes effect only as frames run, and the one-second clips finish after
 * about ten of them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/UIAnimator.h"

using namespace engine;
using VTCore::UI::UIAnimator;

namespace {

std::shared_ptr<AnimationClip> Slide(const char* name, float length) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(length);
    // The curve takes x from 0 to 10 over the clip, so with a one-second clip and 0.1 s frames x
    // equals the number of frames played. A clip of length 0 gets no curve and leaves the position
    // alone.
    if (length > 0.0f) clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, length, 10));
    return clip;
}

class UIAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = std::make_shared<AnimatorController>("Popup");
        c->AddLayer("Base");
        c->AddState(0, "Idle", std::make_shared<AnimationClip>("Idle"));
        int intro = c->AddState(0, "Intro", Slide("Intro", 1.0f));
        int hold = c->AddState(0, "Hold", Slide("Hold", 1.0f));
        c->AddState(0, "Blink", Slide("Blink", 0.0f));
        c->AddState(0, "Unlisted", Slide("Unlisted", 1.0f));
        // Intro hands over to Hold by itself, the way an authored graph does.
        c->AddTransition(0, intro, hold, 1.0f, 0.0f);

        // The start at x = 100 lies well outside the clips' 0 to 10, so a test can tell a plain
        // pose from a relative or blended one.
        popup = GameObject::Create("Popup");
        popup->transform()->SetLocalPosition({100, 0, 0});
        animator = popup->AddComponent<Animator>();
        animator->SetController(c);
        ui = popup->AddComponent<UIAnimator>();
        // "Unlisted" is left out on purpose, as tests need a state that the controller knows and
        // the UIAnimator does not. The order matters too: it gives Blink index 3, which a later
        // test overwrites.
        for (const char* s : {"Idle", "Intro", "Hold", "Blink"}) ui->AddState(s);
        world.Step(dt);  // Start, and the first pose of the default state
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    UIAnimator::Callback Count() {
        // Captures the fixture, so every callback made here raises the same counter; a test that
        // must tell two plays apart needs a counter of its own.
        return [this] { ++finished; };
    }
    float X() const { return popup->transform()->localPosition().x; }

    const float dt = 0.1f;
    World world;
    GameObject* popup = nullptr;
    Animator* animator = nullptr;
    UIAnimator* ui = nullptr;
    int finished = 0;
};

TEST_F(UIAnimatorTest, CallsBackOnceWhenThePlayedStateFinishes) {
    ui->PlayAnimation("Intro", Count());
    Steps(2);
    EXPECT_EQ(ui->GetCurrentAnim(), "Intro");
    EXPECT_FALSE(ui->activeAnimHasFinished());
    // Eleven frames in total, one more than the clip's ten, which leaves room for the end to be
    // noticed.
    Steps(9);
    EXPECT_EQ(finished, 1);
    Steps(20);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimatorTest, AlreadyPlayingCheckLeavesThePlayAlone) {
    int second = 0;
    ui->PlayAnimation("Intro", Count());
    Steps(3);
    // The last argument asks for the already-playing check. Intro is three frames in, so this call
    // must neither queue a state nor replace the first callback with its own.
    ui->PlayAnimation(
        "Intro", [&] { ++second; }, 0.0f, true);
    EXPECT_FALSE(ui->hasIncomingState());
    Steps(10);
    EXPECT_EQ(finished, 1);  // the first play's callback survives
    EXPECT_EQ(second, 0);

    // Without the check the state restarts.
    ui->PlayAnimation("Hold", nullptr);
    Steps(2);
    ui->PlayAnimation("Hold", Count());
    Steps(2);
    // The graph had already moved from Intro into Hold before these two plays. Had neither
    // restarted it, four more frames would have brought Hold to about 0.6.
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(UIAnimatorTest, NothingPlaysOnAnInactiveObjectOrForAnUnknownState) {
    // A play requested while the object is inactive is dropped, not kept for later: after
    // reactivation twenty frames pass and the popup is still in Idle.
    popup->SetActive(false);
    ui->PlayAnimation("Intro", Count());
    popup->SetActive(true);
    ui->PlayAnimation("Unlisted", Count());  // in the controller but not registered here
    Steps(20);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    LogCapture log;
    // Without an animator the play must end in one logged error and no callback.
    ui->SetAnimator(nullptr);
    ui->PlayAnimation("Intro", Count());
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(UIAnimatorTest, ZeroLengthStateFinishesInTheFrameAfterItIsSeen) {
    ui->PlayAnimation("Blink", Count());
    Steps(1);  // the animator starts it
    EXPECT_TRUE(ui->hasIncomingState());
    Steps(1);  // seen playing
    EXPECT_EQ(ui->GetCurrentAnim(), "Blink");
    EXPECT_EQ(finished, 0);
    Steps(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimatorTest, StateStartedByTheGraphBecomesActive) {
    ui->PlayAnimation("Intro", Count());
    // Ten frames finish Intro and the rest run in Hold. The active state follows the animator, not
    // the last PlayAnimation call, and Intro's callback still fires although the graph has moved
    // on.
    Steps(13);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hold"));
    EXPECT_EQ(ui->GetCurrentAnim(), "Hold");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ui->activeAnimHasFinished());
}

TEST_F(UIAnimatorTest, RelativeStateMovesFromWhereTheObjectStood) {
    // A relative state adds the starting position to the pose: 100 + 5 after five frames, 100 + 10
    // at the end. The addition relies on the animator rewriting the pose in each frame; otherwise
    // x would grow by 100 every time.
    ui->GetAnimStateFromAnimationName("Hold")->isPositionRelative = true;
    ui->PlayAnimation("Hold");
    Steps(5);
    EXPECT_NEAR(X(), 105.0f, 1e-3f);
    Steps(20);
    EXPECT_NEAR(X(), 110.0f, 1e-3f);  // holds at the end instead of piling up

    // With the animator stopped nothing writes a pose, so nothing may be added either.
    ui->StopAnimator();
    Steps(5);
    EXPECT_NEAR(X(), 110.0f, 1e-3f);
}

TEST_F(UIAnimatorTest, OverrideFirstPositionBlendsFromTheRememberedPosition) {
    // The remembered position fades out as the state plays: x is 100 in the first frame, 53 in the
    // sixth and the clip's own 10 once the state has finished.
    ui->GetAnimStateFromAnimationName("Hold")->overrideFirstPosition = true;
    ui->PlayAnimation("Hold");
    Steps(1);
    EXPECT_NEAR(X(), 100.0f, 1e-3f);  // starts where it stood
    Steps(5);
    // Six frames in, the pose is at 6 and the blend uses the time read at the frame's start (0.5).
    EXPECT_NEAR(X(), 6.0f + (100.0f - 6.0f) * 0.5f, 1e-2f);
    Steps(10);
    EXPECT_NEAR(X(), 10.0f, 1e-3f);  // fully the animation's
}

TEST_F(UIAnimatorTest, ReenablingResumesTheActiveStateWhereItWas) {
    ui->PlayAnimation("Hold");
    Steps(5);
    float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    popup->SetActive(false);
    EXPECT_FALSE(animator->enabled());
    popup->SetActive(true);
    Steps(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hold"));
    // The tolerance of 0.11 allows for the one 0.1 s frame stepped after reactivation, but not for
    // a restart from 0, as t is about 0.5.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t, 0.11f);

    LogCapture log;
    // The list has four entries, so index 9 is out of range and must only log an error.
    ui->ChangeAnimaState(9, "Nope");
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // A name that is already registered adds no second entry.
    ui->AddState("Hold");
    EXPECT_EQ(ui->GetAnimationList().size(), 4u);
    // Renames the entry that held Blink. The lookup by hash must then find it, so the stored hash
    // has to change together with the name.
    ui->ChangeAnimaState(3, "Unlisted");
    EXPECT_EQ(ui->GetAnimStateFromAnimationNameHash(Animator::StringToHash("Unlisted")), &ui->GetAnimationList()[3]);
}

}  // namespace
