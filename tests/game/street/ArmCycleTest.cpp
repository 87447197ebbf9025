/*
 * Drives the truck's arm through its states with the on-screen buttons and checks the order in
 * which they are passed, along with what happens to the bin on the way. The fixture starts the
 * game and parks the truck at a bin, so a press can reach it at once. Holding the button runs the
 * whole cycle, while letting go early cuts it short by a route that depends on the current state.
 * RecordArm samples the state during stepping, and the tests compare its list with an expected
 * one.
 */
#include <vector>

#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/street/Bin.h"
#include "game/street/GarbageTruckAnimator.h"

using namespace engine;
using ArmState = GarbageTruckArm::States;
using HookState = HookableComponent::States;

namespace {

class ArmCycleTest : public StreetFixture {
protected:
    void SetUp() override {
        StreetFixture::SetUp();
        StartGame();
        bin = FindComponent<Bin>("Bin01");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the bin without checking it.
        ASSERT_NE(bin, nullptr);
        DriveTo(bin->transform());
    }
    // Records every arm state entered, once per change, while stepping.
    std::vector<int> RecordArm(float seconds, const std::function<void()>& each = nullptr) {
        // Starts with the current state, so every expected list begins with the state the arm is
        // in when recording starts.
        std::vector<int> seen{arm->stateMachine().GetState()};
        StepUntil(
            [&] {
                if (each) each();
                int s = arm->stateMachine().GetState();
                // Compares with the last entry only, so a state that is visited again, such as the
                // closing IDLE, is listed again. A state entered and left between two samples
                // would be missed.
                if (s != seen.back()) seen.push_back(s);
                // Never reports success, so stepping goes on for the full time and states after
                // the expected end would show up too.
                return false;
            },
            seconds);
        return seen;
    }
    Bin* bin = nullptr;
};

// Turns the enum values into the integers GetState returns, so that expected and recorded lists
// compare directly.
std::vector<int> States(std::initializer_list<ArmState> l) {
    std::vector<int> v;
    for (ArmState s : l) v.push_back(static_cast<int>(s));
    return v;
}

}  // namespace

TEST_F(ArmCycleTest, FullCycleEmptiesTheBinAndFreesIt) {
    ASSERT_TRUE(bin->trashInside());
    // Held for the whole test: the push at the end belongs to the full cycle, and a release during
    // the lift would go from DOWN straight to IDLE.
    Press(GameScreenButtonType::Arm);
    bool trashWentDuringUp = false;
    bool wasHooked = false;
    auto seen = RecordArm(8.0f, [&] {
        if (bin->IsState(HookState::HOOKED)) {
            wasHooked = true;
            EXPECT_TRUE(bin->rigidbody()->isKinematic()) << "the bin rides kinematic on the claw";
            EXPECT_EQ(bin->transform()->parent(), arm->pivotArm()->transform());
        }
        // The flag limits the check to the first sample without trash; the bin stays empty through
        // the later states, where the arm is no longer in UP.
        if (!bin->trashInside() && !trashWentDuringUp) {
            // The trash is thrown by the lift's animation event, not before.
            EXPECT_TRUE(arm->stateMachine().IsState(ArmState::UP)) << arm->stateMachine().GetState();
            trashWentDuringUp = true;
        }
    });
    EXPECT_EQ(seen, States({ArmState::IDLE, ArmState::FORWARD, ArmState::CLOSE, ArmState::BACKWARD, ArmState::UP,
                            ArmState::DOWN, ArmState::PUSH, ArmState::UNPUSH, ArmState::IDLE}));
    EXPECT_TRUE(wasHooked);
    EXPECT_TRUE(trashWentDuringUp);
    // The arm lets go by itself at the end of the cycle, with the button still down.
    EXPECT_EQ(arm->hooked(), nullptr);
    EXPECT_TRUE(bin->IsState(HookState::HOOKABLE));
    EXPECT_FALSE(bin->rigidbody()->isKinematic());
    EXPECT_EQ(bin->transform()->parent(), nullptr) << "back under its initial parent (the scene root)";
    for (Rigidbody* t : bin->trashBodies()) EXPECT_FALSE(t->isKinematic()) << "the trash is loose";
}

// Releasing the arm button early frees the object at once and sends the arm home.
TEST_F(ArmCycleTest, EarlyReleaseInEachStateFreesAndGoesHome) {
    struct Case {
        ArmState releaseIn;
        std::vector<int> after;  // states from the release on
    };
    // Each list starts with the state of the release, because letting go takes effect in the state
    // machine only on a later step. Released in UP, for example, the arm still has to come DOWN
    // but skips PUSH and UNPUSH.
    const Case cases[] = {
        {ArmState::FORWARD, States({ArmState::FORWARD, ArmState::BACKWARD, ArmState::IDLE})},
        {ArmState::CLOSE, States({ArmState::CLOSE, ArmState::BACKWARD, ArmState::IDLE})},
        {ArmState::BACKWARD, States({ArmState::BACKWARD, ArmState::IDLE})},
        {ArmState::UP, States({ArmState::UP, ArmState::DOWN, ArmState::IDLE})},
        {ArmState::DOWN, States({ArmState::DOWN, ArmState::IDLE})},
        {ArmState::PUSH, States({ArmState::PUSH, ArmState::UNPUSH, ArmState::IDLE})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.releaseIn));
        // Puts the street back between cases, so that each one finds the bin in place and the arm
        // at rest. The restart needs a few steps before the game is started again, and the truck
        // has to be driven to the bin anew.
        GameplayEvents::SendRestartGameEvent();
        Step(3);
        GameplayEvents::SendGameStartedEvent();
        Step(40);  // the bin settles again
        DriveTo(bin->transform());
        ASSERT_TRUE(arm->stateMachine().IsState(ArmState::IDLE));
        Press(GameScreenButtonType::Arm);
        ASSERT_TRUE(ArmReaches(c.releaseIn));
        if (c.releaseIn == ArmState::FORWARD) Step(5);  // mid-reach, before the claw meets the bin
        Release(GameScreenButtonType::Arm);
        // Checked before any step: the hook is dropped inside the release, although the arm has
        // yet to travel home.
        EXPECT_EQ(arm->hooked(), nullptr) << "freed at once";
        auto seen = RecordArm(5.0f);
        EXPECT_EQ(seen, c.after);
        Step(3);
        EXPECT_FALSE(bin->IsState(HookState::HOOKED));
    }
}

TEST_F(ArmCycleTest, ReversingMidReachPlaysBackFromTheCurrentPose) {
    Press(GameScreenButtonType::Arm);
    ASSERT_TRUE(ArmReaches(ArmState::FORWARD));
    Step(10);
    GarbageTruckAnimator* anim = arm->armAnimator();
    float t = anim->GetAnimNormalizedTime(0);
    // The pose has to be strictly inside the clip, or playing back from it could not be told from
    // starting at either end.
    ASSERT_GT(t, 0.05f);
    ASSERT_LT(t, 1.0f);
    Release(GameScreenButtonType::Arm);
    Step(2);
    float after = anim->GetAnimNormalizedTime(0);
    EXPECT_LT(after, t);
    // Two steps may take back only a little: released at 0.4, the time must end up between 0.3 and
    // 0.4.
    EXPECT_GT(after, t - 0.1f) << "no jump to the end";
}

TEST_F(ArmCycleTest, ClawOnlyButtonClosesWithoutMovingTheArm) {
    Vector3 pivot = arm->pivotArm()->transform()->position();
    Press(GameScreenButtonType::Fake_Arm);
    Step(20);
    EXPECT_TRUE(arm->stateMachine().IsState(ArmState::FAKE_CLOSE));
    // Layer 1 carries the claw, apart from the arm's reach on layer 0; a normalised time of 1
    // means its clip has played through.
    EXPECT_GE(arm->armAnimator()->GetAnimNormalizedTime(1), 1.0f) << "the claw closed";
    EXPECT_LT(Vector3::Distance(arm->pivotArm()->transform()->position(), pivot), 1e-4f) << "the arm stays";
    EXPECT_TRUE(truck->stateMachine().IsState(GarbageTruckMovement::States::IDLE)) << "the truck ignores it";
    Release(GameScreenButtonType::Fake_Arm);
    EXPECT_TRUE(ArmReaches(ArmState::IDLE, 3.0f));
    EXPECT_TRUE(bin->IsState(HookState::HOOKABLE)) << "nothing was hooked";
}

// Leaving CLOSE through the claw-only button or a restart must not leave the arm held: the next
// press reaches out again.
TEST_F(ArmCycleTest, ArmReachesAgainAfterLeavingCloseWithoutPullingBack) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "claw-only button" : "restart");
        Press(GameScreenButtonType::Arm);
        ASSERT_TRUE(ArmReaches(GarbageTruckArm::States::CLOSE));
        if (way == 0) {
            // The arm button is still down here and is let go only once the arm is idle, so CLOSE
            // is left through the claw-only button and not through a release.
            Press(GameScreenButtonType::Fake_Arm);
            Step(20);
            Release(GameScreenButtonType::Fake_Arm);
            ASSERT_TRUE(ArmReaches(GarbageTruckArm::States::IDLE, 3.0f));
            Release(GameScreenButtonType::Arm);
        } else {
            Release(GameScreenButtonType::Arm);
            // Sent with no step after the release, so the arm gets no update in which to pull back
            // before the restart takes it out of CLOSE.
            GameplayEvents::SendRestartGameEvent();
            Step(3);
            GameplayEvents::SendGameStartedEvent();
            Step(40);
            DriveTo(bin->transform());
        }
        Step(30);
        ASSERT_TRUE(arm->stateMachine().IsState(GarbageTruckArm::States::IDLE));
        // Taken with the arm idle, as the point from which the new reach is measured.
        Vector3 rest = arm->pivotArm()->transform()->position();
        Press(GameScreenButtonType::Arm);
        Step(20);
        // Either state is fine, since the claw may already have met the bin within the 20 steps.
        EXPECT_TRUE(arm->stateMachine().IsState(GarbageTruckArm::States::FORWARD) ||
                    arm->stateMachine().IsState(GarbageTruckArm::States::CLOSE));
        EXPECT_GT(Vector3::Distance(arm->pivotArm()->transform()->position(), rest), 0.2f) << "the arm moves out";
        Release(GameScreenButtonType::Arm);
        // Brings the arm home so that the second way starts from the same state as the first.
        ASSERT_TRUE(ArmReaches(GarbageTruckArm::States::IDLE, 5.0f));
        Step(30);
    }
}
