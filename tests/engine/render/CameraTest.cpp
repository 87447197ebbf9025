// Camera conversions between world, viewport and screen points, headless (Screen sizes only).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The tangent of 30 degrees, half of a 60 degree vertical field of view. At depth 10 the view
// reaches 10 * 0.577 = 5.77 units above its axis. No test that uses this sets the lens, so the
// expected pixels hold only while a new camera has that field of view.
constexpr float kTan30 = 0.57735027f;

// Checks each component on its own without stopping the test, so one bad case shows all its wrong
// axes, labelled by what.
void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Writes one float field through a component's Reflect visitor.
struct SetFloatField {
    // Must match the name Reflect passes exactly; with any other name the visit changes nothing
    // and reports nothing.
    const char* name;
    float value;
    template <class T>
    void Field(const char* n, T& field) {
        // Fields of other types are dropped at compile time, because the assignment from a float
        // need not compile for them.
        if constexpr (std::is_same_v<T, float>)
            if (std::strcmp(n, name) == 0) field = value;
    }
    // Takes actions without running them, so a Reflect that also offers actions still compiles
    // with this visitor.
    template <class F>
    void Action(const char*, F) {}
};

// Needs a live World, which each test declares first. The lens and viewport stay at their
// defaults, and the camera goes away with its game object.
Camera* MakeCamera(Vector3 position, Vector3 euler) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

// Each case gives one world point and its pixel, then checks the direct conversions and the route
// through viewport space in both directions.
TEST(CameraTest, WorldPointsMapToScreenPixelsAndBack) {
    World world;
    Screen::SetSize(800, 600);
    struct Case {
        const char* what;
        Vector3 cameraPosition, cameraEuler;
        bool orthographic;
        Rect viewport;
        Vector3 world, screen;
    };
    // Width over height, 4/3 here. The field of view is vertical, so the right edge at depth 10
    // lies at 5.77 * 4/3 = 7.70 units.
    const float aspect = 800.0f / 600.0f;
    // The z of a screen point is its depth along the view in world units, not a 0 to 1 value: a
    // camera at z = -10 sees a point at z = 3 at depth 13. In the quarter case y is -2.89, half of
    // 5.77, so the pixel is 300 - 150 = 150. The right half viewport spans pixels 400 to 800,
    // which puts its centre at 600. The orthographic corner relies on a default half height of 5.
    const Case cases[] = {
        {"centre", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 1, 1}, {0, 0, 0}, {400, 300, 10}},
        {"top edge", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 1, 1}, {0, 10 * kTan30, 0}, {400, 600, 10}},
        {"right edge", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 1, 1}, {10 * kTan30 * aspect, 0, 0}, {800, 300, 10}},
        {"bottom-left quarter",
         {0, 0, -10},
         {0, 0, 0},
         false,
         {0, 0, 1, 1},
         {-5 * kTan30 * aspect, -5 * kTan30, 0},
         {200, 150, 10}},
        {"twice as far", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 1, 1}, {0, 20 * kTan30, 10}, {400, 600, 20}},
        // Turned to look along +X: +Z of the world is then to the camera's left.
        {"turned right", {0, 0, 0}, {0, 90, 0}, false, {0, 0, 1, 1}, {10, 0, 10 * kTan30 * aspect}, {0, 300, 10}},
        {"looking down", {0, 10, 0}, {90, 0, 0}, false, {0, 0, 1, 1}, {0, 0, 10 * kTan30}, {400, 600, 10}},
        {"right half viewport", {0, 0, -10}, {0, 0, 0}, false, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {600, 300, 10}},
        {"orthographic corner", {0, 0, -10}, {0, 0, 0}, true, {0, 0, 1, 1}, {5 * aspect, 5, 3}, {800, 600, 13}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.cameraPosition, c.cameraEuler);
        cam->SetOrthographic(c.orthographic);
        cam->SetRect(c.viewport);
        // The tolerance is in pixels here and in world units on the way back, so the two differ.
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 0.001f, c.what);
        // Viewport points run from 0 to 1 inside the camera's own rectangle. With the right half
        // viewport, the centre is 0.5 here but pixel 600 on the screen.
        Vector3 vp = cam->WorldToViewportPoint(c.world);
        ExpectNear(cam->ViewportToScreenPoint(vp), c.screen, 0.05f, c.what);
        ExpectNear(cam->ScreenToViewportPoint(c.screen), vp, 1e-4f, c.what);
        ExpectNear(cam->ViewportToWorldPoint(vp), c.world, 0.001f, c.what);
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    World world;
    Screen::SetSize(800, 600);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The sign of the depth is how a caller tells a point behind the camera from one in front,
    // since x and y alone don't show it.
    EXPECT_LT(cam->WorldToScreenPoint({1, 1, -5}).z, 0.0f);
    // A point in the camera's own plane does not divide by zero.
    Vector3 p = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    // Degenerate lenses from a scene file still give finite results.
    struct Lens {
        float fov, nearPlane, farPlane, orthoSize;
        bool ortho;
    };
    // The lenses are a zero angle, whose tangent is 0; a flat 180 degrees, whose half angle has no
    // finite tangent; an empty depth range; a near plane beyond the far one; and a zero
    // orthographic height.
    const Lens lenses[] = {{0, 0.3f, 1000, 5, false},
                           {180, 0.3f, 1000, 5, false},
                           {60, 0, 0, 5, false},
                           {60, 5, 1, 5, false},
                           {60, 0.3f, 1000, 0, true}};
    // One camera serves all the lenses, so each pass sets all five values and nothing carries over
    // from the pass before.
    for (const Lens& l : lenses) {
        // As a scene file would set them: straight into the fields.
        SetFloatField fov{"m_fieldOfView", l.fov};
        cam->Reflect(fov);
        cam->SetNearClipPlane(l.nearPlane);
        cam->SetFarClipPlane(l.farPlane);
        cam->SetOrthographic(l.ortho);
        cam->SetOrthographicSize(l.orthoSize);
        Vector3 s = cam->WorldToScreenPoint({0.5f, 0.5f, 10});
        Vector3 w = cam->ScreenToWorldPoint({10, 10, 5});
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(w.x) && std::isfinite(w.y)) << l.fov;
    }
}

TEST(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    World world;
    Screen::SetSize(640, 480);
    Camera* cam = MakeCamera({1, 2, -10}, {0, 0, 0});
    cam->SetNearClipPlane(0.5f);
    Ray centre = cam->ScreenPointToRay({320, 240, 0});
    // The ray starts on the near plane, not at the camera: -10 + 0.5 = -9.5.
    ExpectNear(centre.origin, {1, 2, -9.5f}, 1e-4f, "origin");
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "direction");

    // The same pixel at depth 25 gives a second point on its line of sight, which the ray from the
    // near plane has to pass through.
    Vector3 target = cam->ScreenToWorldPoint({600, 50, 25});
    Ray r = cam->ScreenPointToRay({600, 50, 0});
    Vector3 toTarget = (target - r.origin).normalized();
    ExpectNear(r.direction, toTarget, 1e-4f, "through the point");

    cam->SetOrthographic(true);
    Ray o = cam->ScreenPointToRay({600, 50, 0});
    // The pixel is far off centre, yet the direction equals the camera's forward axis.
    ExpectNear(o.direction, {0, 0, 1}, 1e-5f, "orthographic rays are parallel");
}

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCameraOrElseTheFirst) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {});
    Camera* tagged = MakeCamera({}, {});
    // Neither camera is tagged yet, so the one made first is chosen.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Enabled again first, so that the next check depends only on the inactive game object.
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // The tagged camera still exists, but its object is inactive, so it is not listed.
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST(CameraTest, ViewportOffTheScreenIsClippedToIt) {
    World world;
    Screen::SetSize(1000, 500);
    Camera* cam = MakeCamera({}, {});
    // On X the rectangle runs from 0.75 to 1.25 and is cut at 1, leaving pixels 750 to 1000. On Y
    // it runs from -0.5 to 0.5 and is cut at 0, leaving 0 to 250.
    cam->SetRect({0.75f, -0.5f, 0.5f, 1.0f});
    Rect r = cam->pixelRect();
    EXPECT_FLOAT_EQ(r.x, 750);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, 250);
    EXPECT_FLOAT_EQ(r.height, 250);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    cam->SetRect({2, 0, 1, 1});
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f) << "an empty viewport still has a usable aspect";
}

}  // namespace
