// Off-screen markers, UI following world objects and typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/street/OnScreenIndicators.h"
#include "game/street/UIFollowWorldSpaceObject.h"
#include "kit/input/CanvasPositioningExtensions.h"

using namespace engine;

namespace {

// The fixture builds a small scene by hand whose numbers are easy to work out: one world unit
// covers 50 pixels and canvas positions count from the centre. Tests add targets through the
// static calls of OnScreenIndicators, step frames, and read the markers back by index. An entry's
// index follows the order of adding and shifts down when an earlier one is removed. Because the
// showing flag is static, it is set before each test and restored after it.
struct MarkersTest : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    OnScreenIndicators* markers = nullptr;
    GameObject* model = nullptr;

    void SetUp() override {
        Screen::SetSize(1000, 500);
        OnScreenIndicators::s_showing = true;
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // Orthographic, 5 high: the view spans x -10..10 and y -5..5 exactly.
        camera->SetOrthographic(true);
        // The size is half the height, and a 1000x500 screen is twice as wide as high, which gives
        // the half width of 10. So 1000 pixels over 20 units makes 50 pixels a unit.
        camera->SetOrthographicSize(5);
        canvas = UI::CreateCanvas("HUD", 0);
        // Anchors from 0 to 1 with no offsets stretch the holder over the whole canvas, so the
        // markers have the full screen to move in.
        RectTransform* holder = UI::CreateRect("Markers", canvas->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        model = UI::CreateRect("Marker", canvas->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40})
                    ->gameObject();
        model->AddComponent<Image>();
        // The model is a template and stays switched off, so it is not drawn as a marker itself.
        model->SetActive(false);
        markers = holder->gameObject()->AddComponent<OnScreenIndicators>();
        markers->SetIndicatorModel(model);
        Frame();
    }
    // Some tests hide the markers, and the static flag would carry that over into whatever runs
    // next.
    void TearDown() override { OnScreenIndicators::s_showing = true; }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    Transform* Target(Vector3 at, Vector3 euler = {}) {
        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition(at);
        t->transform()->SetRotation(Quaternion::Euler(euler));
        return t->transform();
    }
    // The index must belong to an existing entry. The pointer is not owning, and it goes stale
    // once its target is removed.
    GameObject* Marker(int i) const { return markers->targetData()[static_cast<size_t>(i)].indicator.get(); }
    Vector3 MarkerAt(int i) const { return Marker(i)->transform()->localPosition(); }
};

TEST_F(MarkersTest, HiddenTargetsArePinnedToTheEdgeAndVisibleOnesNotifiedOnce) {
    int enters = 0, exits = 0;
    Transform* t = Target({40, 0, 5});  // far right
    OnScreenIndicators::AddTarget(
        t, [&] { ++enters; }, [&] { ++exits; });
    Frame();
    ASSERT_TRUE(Marker(0)->activeSelf());
    // The marker starts at the centre, x 0, so after one frame its x equals one step of the glide.
    EXPECT_NEAR(MarkerAt(0).x, markers->moveSpeedScaled(), 1e-3f) << "glides from where it was created";
    // The step is 0.005 of the screen diagonal: the root of 1000² + 500² is about 1118, which
    // gives about 5.59 pixels a frame.
    EXPECT_NEAR(markers->moveSpeedScaled(), 0.005f * std::sqrt(1000.0f * 1000.0f + 500.0f * 500.0f), 1e-3f);
    // 200 frames of 5.59 pixels reach about 1118, well over the 450 the marker has to travel.
    Frame(200);
    // From the left edge the marker stops at 1000 - 50 = 950, and taking off half the width gives
    // 450 from the centre.
    EXPECT_NEAR(MarkerAt(0).x, 1000 - 50 - 500, 1e-3f) << "edge buffer from the right";
    EXPECT_NEAR(MarkerAt(0).y, 0, 1e-3f);
    EXPECT_EQ(enters + exits, 0);

    t->SetPosition({3, 1, 5});
    Frame();
    EXPECT_FALSE(Marker(0)->activeSelf()) << "visible targets carry no marker unless forced";
    t->SetPosition({-40, 0, 5});
    Frame();
    t->SetPosition({3, 1, 5});
    Frame();
    // By now the target has come into view twice and left twice, so counters that fired on every
    // crossing would read 2.
    t->SetPosition({-40, 0, 5});
    Frame();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1) << "each notification at most once";
    // The marker is at its place after a single frame, where gliding would have moved it by about
    // 5.59 pixels.
    EXPECT_NEAR(MarkerAt(0).x, -450, 1e-3f) << "a target seen this pass jumps instead of gliding";

    markers->SetForceShowOnScreen(true);
    t->SetPosition({5, 2.5f, 5});
    Frame();
    ASSERT_TRUE(Marker(0)->activeSelf());
    // 5 units times 50 pixels is 250, and 2.5 times 50 is 125 in the check below.
    EXPECT_NEAR(MarkerAt(0).x, 250, 1e-2f) << "forced markers sit over their target";
    EXPECT_NEAR(MarkerAt(0).y, 125, 1e-2f);
}

TEST_F(MarkersTest, ATargetExactlyAtTheScreenEdgeCountsAsVisible) {
    int enters = 0;
    for (Vector3 at : {Vector3(10, 0, 5), Vector3(-10, 0, 5), Vector3(0, 5, 5), Vector3(0, -5, 5)}) {
        Vector3 v = camera->WorldToViewportPoint(at);
        // Makes sure the projection gives exactly 0 or 1 for these points. With a rounding error
        // the test would be checking a point just inside or outside the edge instead.
        ASSERT_TRUE(v.x == 0 || v.x == 1 || v.y == 0 || v.y == 1) << v.x << "," << v.y;
        OnScreenIndicators::AddTarget(Target(at), [&] { ++enters; });
    }
    Frame();
    EXPECT_EQ(enters, 4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Marker(i)->activeSelf());
}

TEST_F(MarkersTest, TheProjectionSearchIsKeptWhenFoundAndRetriedWhenNot) {
    markers->SetProjectDirection(true);
    // Off to the right, facing left: walking its forward axis reaches the screen.
    Transform* found = Target({30, 0, 5}, {0, -90, 0});
    // Off to the right, facing away: never on screen.
    Transform* lost = Target({30, 0, 5}, {0, 90, 0});
    OnScreenIndicators::AddTarget(found);
    OnScreenIndicators::AddTarget(lost);
    Frame();
    // A reference is enough, and needed: the checks after later frames read the updated entries
    // through it.
    const auto& d = markers->targetData();
    ASSERT_TRUE(d[0].projectionCalculated);
    // The walk goes from x 30 to the left and stops at 10, the right edge of the view, which
    // counts as on screen.
    EXPECT_NEAR(d[0].projectedPosition.x, 10, 1e-3f) << "the first step on screen";
    EXPECT_FALSE(d[1].projectionCalculated);
    // Facing away, the search uses up its steps without success. Each moves one unit, so it ends
    // MAX_ITERATIONS beyond the start at 30.
    EXPECT_NEAR(d[1].projectedPosition.x, 30 + OnScreenIndicators::MAX_ITERATIONS, 1e-2f);

    found->SetPosition({31, 0, 5});
    lost->SetPosition({31, 0, 5});
    Frame();
    EXPECT_NEAR(d[0].projectedPosition.x, 10, 1e-3f) << "reused, not searched again";
    // The result moves by one along with the target, so the walk started afresh from 31 and did
    // not go on from the old end point.
    EXPECT_NEAR(d[1].projectedPosition.x, 31 + OnScreenIndicators::MAX_ITERATIONS, 1e-2f)
        << "searched again from the target's own position";

    found->SetPosition({0, 0, 5});
    Frame();
    EXPECT_FALSE(d[0].projectionCalculated) << "cleared once visible";
}

TEST_F(MarkersTest, ATargetAddedTwiceLosesItsFirstEntryOnly) {
    Transform* a = Target({40, 0, 5});
    Transform* b = Target({-40, 0, 5});
    OnScreenIndicators::AddTarget(a);
    OnScreenIndicators::AddTarget(b);
    OnScreenIndicators::AddTarget(a);
    // The markers exist as soon as their targets are added, so they can be noted before any frame
    // runs. Entries 0 and 2 both belong to the same target.
    GameObject* firstA = Marker(0);
    GameObject* secondA = Marker(2);
    // This reference turns false when its object is destroyed, which a plain pointer could not
    // show.
    Ref<GameObject> first(firstA);
    OnScreenIndicators::RemoveTarget(a);
    Frame();
    ASSERT_EQ(markers->targets().size(), 2u);
    EXPECT_EQ(markers->targets()[0].get(), b);
    // The list goes from a, b, a to b, a. The second entry keeps its own marker, which moves from
    // index 2 to 1.
    EXPECT_EQ(markers->targets()[1].get(), a);
    EXPECT_FALSE(first) << "the first entry's marker is destroyed";
    EXPECT_EQ(Marker(1), secondA);
    OnScreenIndicators::RemoveTarget(Target({0, 0, 0}));  // never added: nothing happens
    EXPECT_EQ(markers->targets().size(), 2u);
}

TEST_F(MarkersTest, HiddenWhileNotShowingWithoutNotifications) {
    int enters = 0;
    OnScreenIndicators::AddTarget(Target({40, 0, 5}));
    OnScreenIndicators::AddTarget(Target({0, 0, 5}), [&] { ++enters; });
    Frame();
    ASSERT_TRUE(Marker(0)->activeSelf());
    OnScreenIndicators::Hide();
    Transform* late = Target({1, 0, 5});
    OnScreenIndicators::AddTarget(late, [&] { ++enters; });
    Frame(3);
    EXPECT_FALSE(Marker(0)->activeSelf());
    // The count of 1 comes from the visible target added before hiding. The late one lies in view
    // too, but is passed over while markers are hidden.
    EXPECT_EQ(enters, 1) << "the target added while hidden is not notified";
    OnScreenIndicators::Show();
    Frame();
    EXPECT_TRUE(Marker(0)->activeSelf());
    // Showing again notifies the late target and does not repeat the notice for the earlier one.
    EXPECT_EQ(enters, 2);
}

TEST_F(MarkersTest, RotationAndDistanceScale) {
    markers->SetRotate(true);
    markers->SetScaleWithDistance(true);
    markers->SetClearOnScreenExit(true);
    Transform* t = Target({0, 0, 5});
    OnScreenIndicators::AddTarget(t);
    Frame();
    ASSERT_TRUE(Marker(0)->activeSelf()) << "with clearing on exit, visible targets are marked";
    EXPECT_NEAR(Marker(0)->transform()->localScale().x, 2.0f, 1e-4f) << "largest at the centre";
    // The target has to be seen first, as it was in the frame above. One that was off screen from
    // the start would not test clearing on exit.
    t->SetPosition({0, 40, 5});  // straight up, off screen, after having been seen
    Frame();
    EXPECT_FALSE(Marker(0)->activeSelf()) << "a seen target that left is cleared";

    markers->SetClearOnScreenExit(false);
    // A fresh target is used because the first has already been seen. It gets index 1, as the
    // first one is still in the list.
    Transform* up = Target({0, 40, 5});
    OnScreenIndicators::AddTarget(up);
    // The marker has at most 250 - 50 = 200 pixels to climb at about 5.59 a frame, so 300 frames
    // are plenty for it to settle at the edge.
    Frame(300);
    Vector3 e = Marker(1)->transform()->localEulerAngles();
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 1e-2f) << "points up";
    EXPECT_NEAR(Marker(1)->transform()->localScale().x, 1.0f, 1e-3f) << "smallest at the edge";
    up->SetPosition({-40, 0, 5});
    Frame(300);
    e = Marker(1)->transform()->localEulerAngles();
    // Adding 360 before taking the remainder folds a negative angle into the range from 0 to 360,
    // so -270 also reads as 90, a quarter turn from pointing up.
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 90.0f, 1e-2f) << "points left";
}

TEST_F(MarkersTest, UIFollowsAWorldObjectWithAnOffset) {
    GameObject* label =
        UI::CreateRect("Label", canvas->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject();
    auto* follow = label->AddComponent<UIFollowWorldSpaceObject>();
    Transform* t = Target({5, -2.5f, 5});
    follow->SetCanvas(canvas);
    follow->SetTarget(t);
    follow->SetOffset({0, 30});
    Frame();
    EXPECT_NEAR(label->transform()->localPosition().x, 250, 1e-2f);
    // The target's height of -2.5 units is -125 pixels, and the offset of 30 is added in canvas
    // pixels, giving -95.
    EXPECT_NEAR(label->transform()->localPosition().y, -125 + 30, 1e-2f);
    t->SetPosition({-10, 0, 5});
    Frame();
    EXPECT_NEAR(label->transform()->localPosition().x, -500, 1e-2f);
    // Screen positions start at the bottom left corner and canvas positions at the centre, so half
    // the size is taken off: 1000 - 500 = 500 and 0 - 250 = -250.
    Vector3 s = CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, {1000, 0, 0});
    EXPECT_NEAR(s.x, 500, 1e-3f);
    EXPECT_NEAR(s.y, -250, 1e-3f);
}

}  // namespace
