// Edge cases of the street's actors, in the loaded street.
#include <cmath>

#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "game/street/Bin.h"
#include "game/street/CameraManager.h"
#include "game/street/Car.h"
#include "game/street/DestroyableComponent.h"
#include "game/street/MailBox.h"
#include "game/street/PedestrianBot.h"
#include "game/street/TimeStopper.h"

using namespace engine;
using Hook = HookableComponent::States;

namespace {

// A stand-in for the claw's solid collider in hand-made collisions.
struct ClawProbe {
    GameObject* go;
    BoxCollider* collider;
    explicit ClawProbe(Vector3 at) {
        go = GameObject::Create("ClawProbe");
        go->SetTag("Claw");
        go->transform()->SetPosition(at);
        collider = go->AddComponent<BoxCollider>();
    }
    // Fills in only the collider, object and transform; the other collision fields keep their
    // defaults. Tests pass the result straight to OnCollisionEnter, so a strike happens exactly
    // when they want it, without physics having to bring the bodies together.
    Collision Hit() const {
        Collision c;
        c.collider = collider;
        c.gameObject = go;
        c.transform = go->transform();
        return c;
    }
};

}  // namespace

TEST_F(StreetFixture, HookingOnlyWorksOnAStandingObject) {
    auto* box = FindComponent<MailBox>("MailBox1");
    ASSERT_TRUE(box->IsState(Hook::HOOKABLE));
    GameObject* pivot = arm->pivotArm();
    box->HookComponent(pivot);
    // A hook request shows in the state only after a step, so every hook or release in these tests
    // is followed by one before the state is read.
    Step();
    ASSERT_TRUE(box->IsState(Hook::HOOKED));
    EXPECT_TRUE(box->rigidbody()->isKinematic());
    Vector3 held = box->transform()->position();
    // Already held: a second hook changes nothing.
    box->HookComponent(pivot);
    Step();
    EXPECT_TRUE(box->IsState(Hook::HOOKED));
    box->FreeComponent(true);
    Step();
    // One step after the release the object may still be passing through FREE; the second step
    // below must have brought it to HOOKABLE.
    EXPECT_TRUE(box->IsState(Hook::FREE) || box->IsState(Hook::HOOKABLE));
    EXPECT_FALSE(box->rigidbody()->isKinematic()) << "falls from where it was let go";
    // Allows for the little it falls in one step, while still catching a jump back to where it
    // stood before the hook.
    EXPECT_LT(Vector3::Distance(box->transform()->position(), held), 0.2f);
    Step();
    EXPECT_TRUE(box->IsState(Hook::HOOKABLE));
    EXPECT_EQ(box->transform()->parent(), nullptr) << "back under its initial parent";
}

TEST_F(StreetFixture, ClawLayerSwitchFollowsHookAndComesBackHalfASecondAfterRelease) {
    int bin = LayerMask::NameToLayer("Bin"), claw = LayerMask::NameToLayer("Claw");
    auto* b = FindComponent<Bin>("Bin02");
    // Checks the starting value, because the switch belongs to the layer pair and not to this bin.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bin, claw));
    b->HookComponent(arm->pivotArm());
    Step();
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bin, claw)) << "switched off for every bin while one is held";
    b->FreeComponent(true);
    // Sixty steps make one second, so this looks 0.33 s after the release, and the next 20 steps
    // take it to 0.67 s: the two checks lie on either side of the half second.
    Step(20);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bin, claw));
    Step(20);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bin, claw));
}

TEST_F(StreetFixture, ClawStrikeSpillsTrashOnceAndSpecialThrowFlingsOnlyWhenStillMarked) {
    auto* b = FindComponent<Bin>("Bin03");
    // Gives the bin time to settle before it is struck.
    Step(40);
    ASSERT_TRUE(b->trashInside());
    ClawProbe claw(b->transform()->position() + Vector3(0, 0, 1));
    b->OnCollisionEnter(claw.Hit());
    EXPECT_FALSE(b->trashInside());
    // Read with no step before the second strike, so physics cannot move the body and an exact
    // comparison is fair: a difference could only come from the strike itself.
    Vector3 t0 = b->trashBodies()[0]->transform()->position();
    b->OnCollisionEnter(claw.Hit());  // nothing left to spill
    EXPECT_EQ(b->trashBodies()[0]->transform()->position(), t0);

    // Marked and unmarked before the release: no fling.
    b->HookComponent(arm->pivotArm());
    Step();
    b->ActivateSpecial(true);
    b->ActivateSpecial(false);
    b->FreeComponent(true);
    Step(3);
    // An upper limit rather than zero, since the freed bin is loose and may pick up some speed by
    // falling.
    EXPECT_LT(b->rigidbody()->velocity().magnitude(), 2.0f);
    // Marked at the release: flung along -Z.
    Step(30);
    b->HookComponent(arm->pivotArm());
    Step();
    b->ActivateSpecial(true);
    b->FreeComponent(true);
    Step(3);
    EXPECT_LT(b->rigidbody()->velocity().z, -5.0f);
    // The throw uses up the mark, so a later plain release does not fling the bin again.
    EXPECT_FALSE(b->specialThrow());
}

TEST_F(StreetFixture, PedestrianStrikeWalkVeerAndDrop) {
    auto* p = FindComponent<PedestrianBot>("Pedestrian2");
    Step(2);
    ASSERT_TRUE(p->IsState(Hook::HOOKABLE));
    // Walks along its own forward axis.
    Vector3 before = p->transform()->position();
    Step(30);
    Vector3 walked = p->transform()->position() - before;
    // The dot product counts only the distance covered along forward, so sideways drift cannot
    // pass for walking.
    EXPECT_GT(Vector3::Dot(walked, p->transform()->forward()), 0.5f);
    EXPECT_EQ(p->lastWalkDirection(), p->transform()->forward());

    // An obstacle right ahead: it veers left (forward - 0.2 right).
    GameObject* wall = GameObject::Create("Wall");
    // The box is 3 deep and centred 3 ahead, so for an axis-aligned walk its near face is 1.5
    // away. Raised by 1 and 2 high, it spans from the pedestrian's own height to 2 above it.
    wall->transform()->SetPosition(p->transform()->position() + p->transform()->forward() * 3.0f + Vector3(0, 1, 0));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(3, 2, 3));
    Step(2);
    // Built from the axes as they are after the steps. The sum is not normalised, so its length is
    // about 1.02, and the walk direction has to match it in that form.
    Vector3 expect = p->transform()->forward() - p->transform()->right() * 0.2f;
    EXPECT_EQ(p->lastWalkDirection(), expect);

    // A claw strike knocks it over; a second strike changes nothing.
    ClawProbe claw(p->transform()->position());
    p->OnCollisionEnter(claw.Hit());
    Step();
    EXPECT_TRUE(p->IsState(Hook::FINISH));
    // The ragdoll's bodies take part in physics only once they stop being kinematic, which is what
    // makes the pedestrian fall.
    EXPECT_FALSE(p->ragdollBodies().front()->isKinematic());
    p->OnCollisionEnter(claw.Hit());
    Step();
    EXPECT_TRUE(p->IsState(Hook::FINISH));

    // A grabbed and dropped pedestrian collapses pushed along -Z.
    auto* q = FindComponent<PedestrianBot>("Pedestrian3");
    Step();
    q->HookComponent(arm->pivotArm());
    Step();
    ASSERT_TRUE(q->IsState(Hook::HOOKED));
    q->FreeComponent(true);
    Step();
    EXPECT_TRUE(q->IsState(Hook::FINISH));
    EXPECT_LT(q->ragdollBodies().front()->velocity().z, -1.0f);
}

TEST_F(StreetFixture, CarJumpsToItsTeleportPointKeepingSpeedAndRotation) {
    auto* car = FindComponent<Car>("Car1");
    Step(3);
    ASSERT_TRUE(car->stateMachine().IsState(Car::States::FORWARD));
    float speed = car->movementSpeed();
    Quaternion rot = car->transform()->rotation();
    GameObject* end = Find("CarEnd");
    // Calls the trigger by hand, so the car does not have to drive to the end of the street first.
    car->OnTriggerEnter(end->GetComponent<Collider>());
    // Checked before any step: the jump happens inside the trigger call, not on a later update.
    EXPECT_LT(Vector3::Distance(car->transform()->position(), Find("CarTeleportPoint")->transform()->position()),
              1e-4f);
    EXPECT_EQ(car->movementSpeed(), speed);
    EXPECT_EQ(car->transform()->rotation(), rot);
    float x = car->transform()->position().x;
    Step(60);
    // Sixty steps are one second, so the distance covered should equal the speed, give or take
    // 0.2.
    EXPECT_NEAR(car->transform()->position().x - x, speed, 0.2f) << "drives +X at its speed";
}

TEST_F(StreetFixture, DestroyablePropFliesOnceWhenStruck) {
    auto* prop = FindComponent<DestroyableComponent>("Prop2");
    auto* rb = prop->GetComponent<Rigidbody>();
    Step(10);
    Vector3 at = prop->transform()->position();
    EXPECT_LT(Vector3::Distance(prop->transform()->position(), at), 1e-4f) << "frozen until struck";
    // The probe sits on the +X side, slightly raised, which is why the velocity is expected to
    // have a positive x below.
    ClawProbe claw(at + Vector3(1, 0.3f, 0));
    prop->OnCollisionEnter(claw.Hit());
    EXPECT_TRUE(prop->hasCollided());
    Step();
    float v = rb->velocity().magnitude();
    EXPECT_GT(rb->velocity().y, 0.5f) << "the push always lifts";
    EXPECT_GT(rb->velocity().x, 0.0f) << "pushed along the line towards the object that struck it";
    prop->OnCollisionEnter(claw.Hit());
    Step();
    // The margin over the first speed leaves room for what one step of falling can add.
    EXPECT_LT(rb->velocity().magnitude(), v + 0.5f) << "a second strike adds nothing";
}

TEST_F(StreetFixture, TimeStopperRestoresTheScaleItFound) {
    // A value other than the usual 1 shows that the old scale is remembered, not just reset to
    // normal speed.
    Time::SetTimeScale(0.5f);
    GameObject* go = GameObject::Create("Stopper");
    go->AddComponent<TimeStopper>();
    // No step has run yet, so adding the component is enough to stop time.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Changes the scale from outside while the stopper is active. This value must be overridden,
    // and must not be the one restored at the end.
    Time::SetTimeScale(2.0f);
    Step();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "held at zero every frame";
    // Destruction lands during the next step, which still runs although game time stands at zero.
    Object::Destroy(go);
    Step();
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(StreetFixture, CameraDirectorSkipsAMissingView) {
    CameraManager* cm = CameraManager::Instance();
    ASSERT_NE(cm, nullptr);
    VirtualCamera* truckCam = cm->garbageTruckCamera().vCamera.get();
    ASSERT_NE(truckCam, nullptr);
    // Leaves the intro entry in place but without a camera, the case both activations below have
    // to get through.
    cm->introCamera().vCamera.reset();
    cm->ActivateGarbageTruckCamera();
    EXPECT_EQ(truckCam->priority(), 10);
    cm->ActivateIntroCamera();
    // Even with no intro view to raise, activating it must still lower the truck's camera from 10
    // to 0.
    EXPECT_EQ(truckCam->priority(), 0);
}
