// The camera brain choosing the live virtual camera and blending to it, headless.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

// Exact in binary, so eight steps make one second.
constexpr float kDt = 0.125f;

// A main camera with its brain in a world of its own, stepped by hand. Views are added with View,
// Step runs frames, and position reads what the brain wrote to the real camera. The default blend
// of one second is eight frames of kDt, which lets the tests count frames instead of comparing
// times.
struct Rig {
    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    // One entry for each activation, as the incoming view and then the outgoing one. The outgoing
    // one is null for the first view.
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;

    Rig() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        brain->SetDefaultBlend(1.0f);
        // The functor keeps a pointer to this Rig, so the Rig has to stay at one address while the
        // brain can still call it.
        brain->cameraActivated.Add(Delegate<VirtualCamera*, VirtualCamera*>::FromFunctor(
            this, [this](VirtualCamera* in, VirtualCamera* out) { changes.emplace_back(in, out); }));
    }
    // The order of calls matters when priorities are equal, because the view created last counts
    // as the one activated last.
    VirtualCamera* View(const char* name, Vector3 at, int priority, float fov = 60.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* vc = go->AddComponent<VirtualCamera>();
        vc->SetPriority(priority);
        vc->SetFieldOfView(fov);
        return vc;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    Vector3 position() const { return camera->transform()->position(); }
};

// The first view is taken without a blend because there is nothing to blend from.
// ActiveVirtualCamera names the incoming view from the frame of the switch, while the camera
// itself is still on its way.
TEST(VirtualCameraTest, FirstLiveViewIsTakenAtOnceThenHigherPriorityBlendsIn) {
    Rig rig;
    VirtualCamera* intro = rig.View("Intro", {0, 0, 0}, 10, 40);
    VirtualCamera* truck = rig.View("Truck", {8, 0, 0}, 0, 80);
    rig.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), intro);
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_EQ(rig.position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 40);
    ASSERT_EQ(rig.changes.size(), 1u);
    EXPECT_EQ(rig.changes[0].first, intro);
    EXPECT_EQ(rig.changes[0].second, nullptr);

    // The swap the camera director makes.
    truck->SetPriority(10);
    intro->SetPriority(0);
    // The frame that notices the swap starts the blend at progress 0. The blend therefore ends
    // eight frames after this one, counted below as 2 + 2 + 4.
    rig.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), truck);
    EXPECT_TRUE(rig.brain->IsBlending());
    ASSERT_EQ(rig.changes.size(), 2u);
    EXPECT_EQ(rig.changes[1].first, truck);
    EXPECT_EQ(rig.changes[1].second, intro);

    // Ease in and out: a quarter of the time covers less than a quarter of the way; half is half.
    rig.Step(2);
    EXPECT_NEAR(rig.brain->blendProgress(), 0.25f, 1e-6f);
    // Smoothstep at t = 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the 8 units, so x is
    // 1.25.
    EXPECT_NEAR(rig.position().x, 8 * 0.15625f, 1e-4f);
    rig.Step(2);
    EXPECT_NEAR(rig.position().x, 4.0f, 1e-4f);
    // The lens blends along with the position: half way from 40 to 80 is 60.
    EXPECT_NEAR(rig.camera->fieldOfView(), 60.0f, 1e-3f);
    rig.Step(4);
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_EQ(rig.position(), Vector3(8, 0, 0));
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 80);
    EXPECT_EQ(rig.changes.size(), 2u);

    // Asking for the same view again (the transition trigger passed twice) changes nothing.
    truck->SetPriority(10);
    intro->SetPriority(0);
    rig.Step();
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_EQ(rig.changes.size(), 2u);
}

TEST(VirtualCameraTest, PriorityTiesGoToTheMostRecentlyActivatedView) {
    Rig rig;
    VirtualCamera* a = rig.View("A", {1, 0, 0}, 5);
    VirtualCamera* b = rig.View("B", {2, 0, 0}, 5);
    rig.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), b);
    // Switching a view off and on counts as a new activation. No frame runs in between, so the
    // brain has to learn of it from the view and not by comparing frames.
    a->SetEnabled(false);
    a->SetEnabled(true);
    rig.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), a);
    // Disabling the live view falls back to the other.
    a->gameObject()->SetActive(false);
    rig.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), b);
}

// The new blend has to start from the pose the camera holds at that moment and not from the pose
// of view B, which it never reached. Starting at B would make the camera jump from x = 4 to x = 8.
TEST(VirtualCameraTest, InterruptedBlendContinuesFromWhereTheCameraIs) {
    Rig rig;
    VirtualCamera* a = rig.View("A", {0, 0, 0}, 10);
    VirtualCamera* b = rig.View("B", {8, 0, 0}, 0);
    rig.Step();
    b->SetPriority(20);
    // One frame starts the blend and four more bring it to 0.5.
    rig.Step(5);  // half way: x = 4
    Vector3 mid = rig.position();
    EXPECT_NEAR(mid.x, 4.0f, 1e-4f);
    a->SetPriority(30);
    rig.Step();
    EXPECT_TRUE(rig.brain->IsBlending());
    EXPECT_EQ(rig.position(), mid) << "no jump when the blend turns round";
    // The turn gets a full second of its own, although only half of the way has to be covered
    // back.
    rig.Step(8);
    EXPECT_EQ(rig.position(), Vector3(0, 0, 0));
}

TEST(VirtualCameraTest, ZeroBlendTimeCuts) {
    Rig rig;
    rig.brain->SetDefaultBlend(0.0f);
    rig.View("A", {0, 0, 0}, 10);
    VirtualCamera* b = rig.View("B", {8, 0, 0}, 0);
    rig.Step();
    b->SetPriority(20);
    // With no blend time, the same frame both switches the view and puts the camera in its final
    // place.
    rig.Step();
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_EQ(rig.position(), Vector3(8, 0, 0));
}

TEST(VirtualCameraTest, FollowsItsTargetAtTheOffsetAndAimsAtTheLookAtTarget) {
    Rig rig;
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->SetPosition({10, 0, 0});
    VirtualCamera* vc = rig.View("Chase", {0, 0, 0}, 10);
    vc->SetFollow(truck->transform());
    vc->SetLookAt(truck->transform());
    vc->SetFollowOffset({0, 3, -6});
    rig.Step();
    EXPECT_EQ(rig.position(), Vector3(10, 3, -6));
    Vector3 forward = rig.camera->transform()->forward();
    // The camera sits at the truck plus (0, 3, -6), so looking at the truck means looking along
    // (0, -3, 6). A dot product of 1 between unit vectors means that they point the same way.
    EXPECT_NEAR(Vector3::Dot(forward, Vector3(0, -3, 6).normalized()), 1.0f, 1e-5f);

    // Turned with its target: the offset is in the target's frame.
    truck->transform()->SetEulerAngles({0, 90, 0});
    rig.Step();
    // A yaw of 90 degrees turns the offset's -6 along z into -6 along x, giving 10 - 6 = 4. World
    // space binding then ignores the turn and goes back to (10, 3, -6).
    EXPECT_EQ(rig.position(), Vector3(4, 3, 0));
    vc->SetBindingMode(VirtualCamera::BindingMode::WorldSpace);
    rig.Step();
    EXPECT_EQ(rig.position(), Vector3(10, 3, -6));

    // With damping it lags behind a moving target and then catches up.
    vc->SetDamping(1.0f);
    truck->transform()->SetPosition({20, 0, 0});
    rig.Step();
    float x = rig.position().x;
    EXPECT_GT(x, 10.0f);
    EXPECT_LT(x, 20.0f);
    // Sixteen frames are two seconds, enough to bring what remains of the 10 unit gap under 0.05.
    rig.Step(16);
    EXPECT_NEAR(rig.position().x, 20.0f, 0.05f);
    // After a teleport the view can be put straight there.
    truck->transform()->SetPosition({-50, 0, 0});
    vc->SnapToTargets();
    // Damping is still on here, so without the snap a single frame would leave the camera far from
    // -50.
    rig.Step();
    EXPECT_NEAR(rig.position().x, -50.0f, 1.0f);
}

TEST(VirtualCameraTest, TargetsThatGoAwayLeaveTheViewWhereItWas) {
    Rig rig;
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({5, 0, 5});
    VirtualCamera* vc = rig.View("View", {0, 0, 0}, 10);
    vc->SetFollow(target->transform());
    vc->SetFollowOffset({0, 0, -1});
    rig.Step();
    EXPECT_EQ(rig.position(), Vector3(5, 0, 4));
    Object::Destroy(target);
    rig.Step(2);
    // The view must report a destroyed target as null instead of holding on to it, and must keep
    // its last followed position of (5, 0, 4) instead of returning to where it was created.
    EXPECT_EQ(vc->follow(), nullptr);
    EXPECT_EQ(rig.position(), Vector3(5, 0, 4));
}

// With no view to follow, the brain must not write to the camera, so a position set by other code
// survives, and no activation is reported.
TEST(VirtualCameraTest, WithoutViewsTheCameraStaysPut) {
    Rig rig;
    rig.camera->transform()->SetPosition({1, 2, 3});
    rig.Step(3);
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(rig.position(), Vector3(1, 2, 3));
    EXPECT_TRUE(rig.changes.empty());
}

}  // namespace
