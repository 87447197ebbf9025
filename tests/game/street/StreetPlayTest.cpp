// The shipped street played through the real claw and physics: walkers within the claw's reach,
// props that fly, the hopper that keeps the trash, the barrier behind the start.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/street/AutoplayBot.h"
#include "game/street/Bin.h"
#include "game/street/Car.h"
#include "game/street/DestroyableComponent.h"
#include "game/street/GarbageTruckAnimator.h"
#include "game/street/PedestrianBot.h"

using namespace engine;
using ArmState = GarbageTruckArm::States;
using Hook = HookableComponent::States;

namespace {

// The truck's solid body in world space (the union of its colliders, triggers and the arm left out).
Bounds TruckBody(GarbageTruckMovement* truck) {
    Bounds out;
    // The first accepted box replaces `out` instead of being merged with it, so the default Bounds
    // never stretches the union. If no collider qualifies, that default is what comes back.
    bool first = true;
    for (Collider* c : truck->GetComponentsInChildren<Collider>()) {
        // Comparing attachedRigidbody with the truck's own body leaves out child colliders that
        // move with another Rigidbody.
        if (c->isTrigger() || c->CompareTag("Claw") || c->attachedRigidbody() != truck->GetComponent<Rigidbody>())
            continue;
        Bounds b = c->bounds();
        if (first) {
            out = b;
            first = false;
        } else {
            // Two boxes are joined by their outer corners and turned back into centre and size.
            // Spans of 0..2 and 1..5 on x give lo 0 and hi 5, so centre 2.5 and size 5.
            Vector3 lo = Vector3::Min(out.min(), b.min()), hi = Vector3::Max(out.max(), b.max());
            out = Bounds((lo + hi) * 0.5f, hi - lo);
        }
    }
    return out;
}

std::string Str(Vector3 v) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return b;
}

float DistanceToBox(Vector3 p, const Bounds& b) {
    // Each axis gives how far p lies outside the box, or 0 between its faces. For a box spanning
    // 0..2, a coordinate of 5 gives max(0, max(-5, 3)) = 3; overshoots of 3 on x and 4 on z give a
    // distance of 5. A point inside gives 0.
    Vector3 d = Vector3::Max(Vector3::zero(), Vector3::Max(b.min() - p, p - b.max()));
    return d.magnitude();
}

}  // namespace

class StreetPlayTest : public StreetFixture {
protected:
    // Holds the arm out to full reach with the truck standing still.
    void ReachOut() {
        // The button stays pressed on return, so the caller has to release it. A failed ASSERT
        // here ends only this helper, not the test that called it.
        Press(GameScreenButtonType::Arm);
        ASSERT_TRUE(StepUntil(
            [&] {
                // The state alone is not enough: the normalized time reaches 1 only when the
                // animation has played through, which is when the claw is fully out.
                return arm->stateMachine().IsState(ArmState::FORWARD) &&
                       arm->armAnimator()->GetAnimNormalizedTime(0) >= 1.0f;
            },
            3.0f));
    }
    float ClawX() const { return arm->pivotArm()->transform()->position().x; }
    // Drives forward until the claw stands at about x (the truck brakes on the way).
    void DriveClawTo(float x) {
        Press(GameScreenButtonType::Forward);
        StepUntil([&] {
            float v = truck->movementSpeed();
            // Forward lowers x, and v * v / (2 * deceleration) is the braking distance. At speed 4
            // with deceleration 8 the truck needs 1 more unit, so for x = -8 the button is
            // released once the claw is at -7.
            return ClawX() - v * v / (2.0f * truck->decelerationSpeed()) <= x;
        });
        Release(GameScreenButtonType::Forward);
        // Waiting for IDLE means that callers read a claw position that no longer changes.
        ASSERT_TRUE(StepUntil([&] { return truck->stateMachine().IsState(GarbageTruckMovement::States::IDLE); }));
    }
};

// Plays one walker through the whole hook cycle with a parked truck, so any movement across the
// lane comes from the arm and not from driving.
TEST_F(StreetPlayTest, WalkerInItsLaneIsHookedCarriedDroppedAndRagdolled) {
    StartGame();
    auto* walker = FindComponent<PedestrianBot>("Pedestrian1");
    ASSERT_NE(walker, nullptr);
    DriveClawTo(-8.0f);
    // The walker comes along the kerb towards the claw; reach out as it nears.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The walker must be on the low-x side of the claw and less than 1.3 away. With the
            // claw at -8 that is between -9.3 and -8, which leaves the arm time to extend before
            // the walker has passed.
            float dx = ClawX() - walker->transform()->position().x;
            return dx > 0.0f && dx < 1.3f;
        },
        20.0f))
        << "the walker's lane passes the claw";
    Press(GameScreenButtonType::Arm);
    ASSERT_TRUE(StepUntil([&] { return walker->IsState(Hook::HOOKED); }, 2.0f)) << "the claw's reach meets the lane";
    // The walker is carried by being parented to the arm's pivot, so it follows the claw without
    // being moved by its own code.
    EXPECT_EQ(walker->transform()->parent(), arm->pivotArm()->transform());
    float highest = 0.0f;
    bool lifted = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The height and the UP state are passing values, so they are sampled each time the
            // condition is evaluated; after the drop neither could be read back.
            highest = std::max(highest, walker->transform()->position().y);
            if (arm->stateMachine().IsState(ArmState::UP)) lifted = true;
            return walker->IsState(Hook::FINISH);
        },
        10.0f))
        << "the drop knocks it over";
    EXPECT_TRUE(lifted);
    EXPECT_GT(highest, 2.0f) << "carried up over the truck";
    EXPECT_EQ(arm->hooked(), nullptr);
    for (Rigidbody* rb : walker->ragdollBodies()) EXPECT_FALSE(rb->isKinematic()) << "a ragdoll";
    // Read as soon as FINISH is seen, while the push still shows in the velocity; after the fall
    // the bodies have slowed down.
    EXPECT_LT(walker->ragdollBodies().front()->velocity().z, -1.0f) << "pushed away from the truck";
    Release(GameScreenButtonType::Arm);
    // 180 frames are three seconds, time for the ragdoll to fall and settle before its height is
    // judged.
    Step(180);
    for (Rigidbody* rb : walker->ragdollBodies()) {
        EXPECT_GT(rb->transform()->position().y, -0.05f) << "lies on the ground";
        EXPECT_LT(rb->transform()->position().y, 1.5f) << "collapsed";
    }
}

TEST_F(StreetPlayTest, PropInTheClawsPathIsStruckOnceAndFlies) {
    StartGame();
    auto* prop = FindComponent<DestroyableComponent>("Prop1");
    ASSERT_NE(prop, nullptr);
    Vector3 start = prop->transform()->position();
    // Stopping 3 units before the prop, on the high-x side, keeps it ahead of the claw, since
    // forward driving lowers x.
    DriveClawTo(start.x + 3.0f);
    ReachOut();
    // If extending the arm had already struck the prop, the later checks would say nothing about
    // the sweep, so the test ends here.
    ASSERT_FALSE(prop->hasCollided()) << "the reach alone does not touch it";
    // Drive past with the arm out: the claw sweeps the prop away.
    Press(GameScreenButtonType::Forward);
    float farthest = 0.0f, topSpeed = 0.0f;
    StepUntil(
        [&] {
            farthest = std::max(farthest, Vector3::Distance(prop->transform()->position(), start));
            topSpeed = std::max(topSpeed, prop->GetComponent<Rigidbody>()->velocity().y);
            return ClawX() < start.x - 3.0f;
        },
        10.0f);
    Release(GameScreenButtonType::Forward);
    Release(GameScreenButtonType::Arm);
    // The condition records the distance and always returns false, so this runs the full three
    // seconds and follows the prop's flight after the truck has passed.
    StepUntil(
        [&] {
            farthest = std::max(farthest, Vector3::Distance(prop->transform()->position(), start));
            return false;
        },
        3.0f);
    EXPECT_TRUE(prop->hasCollided());
    EXPECT_GT(farthest, 3.0f) << "it flies";
    // One push of 400 over a physics step gives 8 / mass of upward speed; a second would double it.
    float mass = prop->GetComponent<Rigidbody>()->mass();
    // The limit sits between one push and two. For a mass of 2, one push gives a speed of 4, the
    // limit is 6, and a second push would give 8.
    EXPECT_LT(topSpeed, 1.5f * 400.0f * 0.02f / mass);
    EXPECT_GT(prop->transform()->position().y, -0.05f) << "lands on the street";
}

TEST_F(StreetPlayTest, TrashThrownFromABinEndsInsideTheHopperAndStaysThere) {
    StartGame();
    auto* bin = FindComponent<Bin>("Bin01");
    ASSERT_NE(bin, nullptr);
    DriveTo(bin->transform());
    Press(GameScreenButtonType::Arm);
    // The arm button stays down from here until the arm is back in IDLE, so the whole throw
    // happens under one press.
    ASSERT_TRUE(StepUntil([&] { return !bin->trashInside(); }, 6.0f));
    ASSERT_TRUE(ArmReaches(ArmState::IDLE, 8.0f));
    Release(GameScreenButtonType::Arm);
    Step(60);
    Transform* t = truck->transform();
    auto inHopper = [&](Rigidbody* rb) {
        // Positions are taken into the truck's local space, so the same box describes the hopper
        // wherever the truck has driven.
        Vector3 p = t->InverseTransformPoint(rb->transform()->position());
        return p.x > -1.25f && p.x < 2.7f && std::fabs(p.z) < 1.15f && p.y > 0.6f && p.y < 2.8f;
    };
    // Without this check an empty list would let both loops below pass without testing anything.
    ASSERT_FALSE(bin->trashBodies().empty());
    for (Rigidbody* rb : bin->trashBodies())
        EXPECT_TRUE(inHopper(rb)) << Str(t->InverseTransformPoint(rb->transform()->position()));
    // Driving on and braking hard keeps it inside.
    Press(GameScreenButtonType::Forward);
    // 150 frames of driving and 90 after the release give 2.5 and 1.5 seconds, so the trash feels
    // both the acceleration and the braking.
    Step(150);
    Release(GameScreenButtonType::Forward);
    Step(90);
    for (Rigidbody* rb : bin->trashBodies())
        EXPECT_TRUE(inHopper(rb)) << Str(t->InverseTransformPoint(rb->transform()->position()));
}

TEST_F(StreetPlayTest, TruckCannotReversePastTheStart) {
    StartGame();
    GameObject* barrier = Find("StartBarrier");
    ASSERT_NE(barrier, nullptr);
    // Reversing raises x, so the face that the truck meets is the barrier's lowest x.
    float wall = barrier->GetComponent<Collider>()->bounds().min().x;
    Press(GameScreenButtonType::Backward);
    Step(300);
    EXPECT_LE(TruckBody(truck).max().x, wall + 0.01f) << "stopped at the barrier";
    EXPECT_GT(TruckBody(truck).max().x, wall - 0.5f) << "it did reverse up to it";
    float against = truck->transform()->position().x;
    Step(30);
    // Half a second of further pushing must leave x practically unchanged. Unlike the tolerances
    // above, this also catches slow creeping or jitter against the wall.
    EXPECT_FLOAT_EQ(truck->transform()->position().x, against) << "held at the wall";
    Release(GameScreenButtonType::Backward);
    Step(5);
    // Read again after the release, so that any small movement while letting go does not count
    // towards the forward distance.
    float x = truck->transform()->position().x;
    Press(GameScreenButtonType::Forward);
    Step(60);
    EXPECT_LT(truck->transform()->position().x, x - 1.0f) << "forward still drives";
    Release(GameScreenButtonType::Forward);
}

// Left alone for ten minutes, every walker paces its stretch of the kerb and none leaves the ground.
TEST_F(StreetPlayTest, WalkersStayOnTheirLanesForTenMinutes) {
    auto walkers = world.FindObjectsOfType<PedestrianBot>();
    ASSERT_EQ(walkers.size(), 5u);
    std::vector<float> lo, hi;
    for (PedestrianBot* p : walkers) {
        // Both ends start at the walker's present x and only move outwards, so hi - lo ends as the
        // stretch that was covered.
        lo.push_back(p->transform()->position().x);
        hi.push_back(p->transform()->position().x);
    }
    for (int second = 0; second < 600; ++second) {
        // Positions are sampled once per 60 frames, so a turning point can fall between two
        // samples; the 0.5 tolerance below leaves room for that.
        Step(60);
        for (size_t i = 0; i < walkers.size(); ++i) {
            Vector3 p = walkers[i]->transform()->position();
            ASSERT_GT(p.y, -0.1f) << walkers[i]->gameObject()->name() << " at " << second << " s";
            ASSERT_TRUE(walkers[i]->IsState(Hook::HOOKABLE));
            lo[i] = std::min(lo[i], p.x);
            hi[i] = std::max(hi[i], p.x);
            ASSERT_LT(std::fabs(p.z - walkers[i]->initPosition().z), 0.3f) << "keeps to the kerb";
        }
    }
    for (size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(walkers[i]->gameObject()->name());
        EXPECT_NEAR(hi[i] - lo[i], walkers[i]->m_laneLength, 0.5f) << "walks its whole lane and no farther";
    }
}

// While the intro view is live, the far lane's cars never come near the camera.
TEST_F(StreetPlayTest, CarsKeepClearOfTheIntroCamera) {
    // StartGame is never called here, which keeps the scene in its intro view for the whole test.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto cars = world.FindObjectsOfType<Car>();
    ASSERT_FALSE(cars.empty());
    float nearest = 1e9f;
    // 3600 frames make one minute of traffic, with the distance to each car's box measured on
    // every frame.
    for (int f = 0; f < 60 * 60; ++f) {
        Step();
        for (Car* c : cars)
            nearest =
                std::min(nearest, DistanceToBox(cam->transform()->position(), c->GetComponent<Collider>()->bounds()));
    }
    EXPECT_GT(nearest, 2.0f);
}

// A whole run played by the bot: it grabs walkers and sweeps props, every piece of trash it threw
// is still in the hopper at the finish, and through the run, its restart and the next start the
// camera never enters the truck's body, not even with its near plane.
TEST_F(StreetPlayTest, BotRunGrabsWalkersSweepsPropsKeepsTheTrashAndTheCameraClear) {
    // The bot takes over the button presses, so this test calls neither StartGame nor Press.
    auto* bot = GameObject::Create("Bot")->AddComponent<AutoplayBot>();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    float nearest = 1e9f;
    int frame = 0, nearestFrame = 0;
    auto watchCamera = [&] {
        // `frame` counts calls of this lambda, so each wait condition below must call it exactly
        // once per evaluation for the frame numbers to stay right.
        ++frame;
        float d = DistanceToBox(cam->transform()->position(), TruckBody(truck));
        if (d < nearest) {
            nearest = d;
            nearestFrame = frame;
        }
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            watchCamera();
            return truck->stateMachine().IsState(GarbageTruckMovement::States::WIN);
        },
        300.0f));
    Transform* t = truck->transform();
    int thrown = 0, kept = 0;
    for (Bin* bin : world.FindObjectsOfType<Bin>()) {
        // A bin that still holds its trash was not emptied in this run, so its bodies are not
        // expected in the hopper.
        if (bin->trashInside()) continue;
        for (Rigidbody* rb : bin->trashBodies()) {
            ++thrown;
            Vector3 p = t->InverseTransformPoint(rb->transform()->position());
            // These are the same limits as in the hopper test above; if the hopper changes shape,
            // both places have to change together.
            if (p.x > -1.25f && p.x < 2.7f && std::fabs(p.z) < 1.15f && p.y > 0.6f && p.y < 2.8f)
                ++kept;
            else
                ADD_FAILURE() << bin->gameObject()->name() << " " << Str(p);
        }
    }
    // A minimum of 48 thrown bodies keeps the next check from passing as 0 == 0 when the bot
    // empties nothing.
    EXPECT_GE(thrown, 12 * 4);
    EXPECT_EQ(kept, thrown);
    int walkers = 0, props = 0;
    for (PedestrianBot* p : world.FindObjectsOfType<PedestrianBot>()) {
        walkers += p->IsState(Hook::FINISH);
        for (Rigidbody* bone : p->ragdollBodies())
            EXPECT_GT(bone->transform()->position().y, -0.05f) << p->gameObject()->name() << " lies on the ground";
    }
    for (DestroyableComponent* d : world.FindObjectsOfType<DestroyableComponent>()) props += d->hasCollided();
    EXPECT_GE(walkers, 1);
    EXPECT_GE(props, 1);

    int restartFrame = 0;
    StepUntil(
        [&] {
            watchCamera();
            // Zero means that no restart has been seen. That works because watchCamera has already
            // raised `frame` to at least 1. The watch then goes on for 480 frames, eight seconds,
            // to take in the next start.
            if (!restartFrame && bot->restartedAfterRun()) restartFrame = frame;
            return restartFrame && frame > restartFrame + 60 * 8;
        },
        30.0f);
    EXPECT_GT(restartFrame, 0);
    // The near plane lies in front of the camera position, so clearing the body by that distance
    // plus 0.2 keeps the plane itself outside. With a near plane of 0.3 the camera must stay more
    // than 0.5 away.
    EXPECT_GT(nearest, cam->nearClipPlane() + 0.2f) << "closest at frame " << nearestFrame;
}
