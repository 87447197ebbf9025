// Touch areas, joystick, offset, infinity and swipe controls, driven by pointer and finger events
// through the platform's event pump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "kit/input/InfinityControls.h"
#include "kit/input/InputExtension.h"
#include "kit/input/OffsetControl.h"
#include "kit/input/PointerScript.h"
#include "kit/input/SwipeDetector.h"
#include "kit/input/TouchArea.h"
#include "kit/input/VTInput.h"
#include "kit/input/VirtualJoystick.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreInputController.h"

using namespace engine;
using VTGameplay::TouchArea;
using Press = TouchArea::PressType;

namespace {

// Records what a control calls and in what order. One set of overrides answers both interfaces, so
// the joystick and the offset control can drive the same recorder. `offsets` gets one entry for
// each "changed" in `calls`.
struct Steered : Behaviour, VTGameplay::IJoyControllable, VTGameplay::IOffsetControllable {
    std::vector<std::string> calls;
    std::vector<Vector2> offsets;
    void ControlChanged(Vector2 offset) override {
        calls.push_back("changed");
        offsets.push_back(offset);
    }
    void ControlStop() override { calls.push_back("stop"); }
    void ControlStart() override { calls.push_back("start"); }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c == what;
        return n;
    }
};

// Sets up a touch area that fills a 1000 x 500 screen and collects its press events. The event and
// the pressed flag are static and outlive each test, so TearDown has to remove the listener and
// clear the flag, or one test would leak into the next.
struct TouchControlsTest : ::testing::Test {
    World world;
    testsupport::PointerScript pointer{world};
    Canvas* canvas = nullptr;
    TouchArea* area = nullptr;
    std::vector<Press> presses;

    void SetUp() override {
        TouchArea::Input.Add(Delegate<Press>::FromFunctor(this, [this](Press p) { presses.push_back(p); }));
        Build(1000, 500);
    }
    // Separate from SetUp so that a test can build the UI again at another screen size. The
    // listener is not added here, as a second Build would then record each press twice.
    void Build(int w, int h) {
        pointer.Begin(w, h);
        TouchArea::s_pressed = false;
        canvas = UI::CreateCanvas("Touch", 0);
        RectTransform* r = UI::CreateRect("Area", canvas->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Fully transparent: it shows nothing but gives the area a graphic for the pointer to hit.
        r->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0});
        area = r->gameObject()->AddComponent<TouchArea>();
        // One frame lets the new area start before the first press arrives.
        pointer.Frame();
    }
    void TearDown() override {
        // A new lambda cannot equal the one that was added; what the two delegates have in common
        // is `this`, the owner they are made with.
        TouchArea::Input.Remove(Delegate<Press>::FromFunctor(this, [](Press) {}));
        TouchArea::s_pressed = false;
    }
};

// The release is at another point than the press, yet still inside the area, and must give a
// single UP. The exact list also catches a finger being reported twice, once as touch and once as
// mouse.
TEST_F(TouchControlsTest, MouseAndFingerPressesBecomeOnePressEvent) {
    for (bool finger : {false, true}) {
        presses.clear();
        finger ? pointer.FingerDown({300, 200}) : pointer.MouseDown({300, 200});
        pointer.Frame();
        EXPECT_TRUE(TouchArea::s_pressed);
        finger ? pointer.FingerUp({900, 400}) : pointer.MouseUp({900, 400});
        pointer.Frame();
        EXPECT_FALSE(TouchArea::s_pressed);
        EXPECT_EQ(presses, (std::vector<Press>{Press::DOWN, Press::UP})) << (finger ? "finger" : "mouse");
    }
}

TEST_F(TouchControlsTest, AnAreaDisabledOrDestroyedWhilePressedReleasesExactlyOnce) {
    pointer.MouseDown({300, 200});
    pointer.Frame();
    // Disabling has to raise the UP inside this call; no frame runs before the check. Otherwise
    // listeners would stay pressed, because the real release no longer reaches the area.
    area->SetEnabled(false);
    EXPECT_EQ(presses, (std::vector<Press>{Press::DOWN, Press::UP}));
    pointer.MouseUp({300, 200});
    pointer.Frame();
    EXPECT_EQ(presses.size(), 2u) << "the real release reaches no enabled area";

    area->SetEnabled(true);
    presses.clear();
    pointer.MouseDown({300, 200});
    pointer.Frame();
    // Destruction takes effect during the next frame, so here the UP is expected after a Frame.
    Object::Destroy(area->gameObject());
    pointer.Frame();
    EXPECT_EQ(presses, (std::vector<Press>{Press::DOWN, Press::UP}));
    EXPECT_FALSE(TouchArea::s_pressed);
}

TEST_F(TouchControlsTest, TheScreenTransitionWatchCatchesOneReleaseTheAreaNeverGets) {
    area->SetWorkInScreenTransition(true);
    // While screens change no UI receives the pointer; a press is still in progress.
    EventSystem::current()->SetEnabled(false);
    // Set by hand, as the area cannot see the press while the event system is off. The watch needs
    // this flag to know that a release is owed.
    TouchArea::s_pressed = true;
    pointer.FingerDown({10, 10});
    pointer.Frame();
    EXPECT_TRUE(presses.empty());
    pointer.FingerUp({10, 10});
    pointer.Frame();
    EXPECT_EQ(presses, (std::vector<Press>{Press::UP}));
    EXPECT_FALSE(TouchArea::s_pressed);
    EXPECT_FALSE(area->workInScreenTransition()) << "a one-time watch";
    // The same situation once more with the watch used up: the release adds no event, so the count
    // stays at 1.
    TouchArea::s_pressed = true;
    pointer.MouseDown({10, 10});
    pointer.Frame();
    pointer.MouseUp({10, 10});
    pointer.Frame();
    EXPECT_EQ(presses.size(), 1u);
    EventSystem::current()->SetEnabled(true);
}

struct JoystickTest : TouchControlsTest {
    GameObject* vehicle = nullptr;
    Steered* steered = nullptr;
    VTGameplay::VirtualJoystick* stick = nullptr;
    GameObject* knob = nullptr;
    void SetUp() override {
        TouchControlsTest::SetUp();
        MakeStick();
    }
    // Callable again after Build, since the stick and the knob belong to one canvas. The recorder
    // sits on the same object as the stick and is not registered here; the stick finds it by
    // itself, as the first "start" call shows.
    void MakeStick() {
        vehicle = GameObject::Create("Vehicle");
        steered = vehicle->AddComponent<Steered>();
        stick = vehicle->AddComponent<VTGameplay::VirtualJoystick>();
        stick->SetCanvas(canvas);
        knob =
            UI::CreateRect("Knob", canvas->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80})->gameObject();
        stick->RegisterUIVisuals(knob);
        pointer.Frame();
    }
};

// On the 1000 px wide screen, 40 px is 0.04 and is held back, while 100 px is 0.1 and is reported.
// The dead zone applies until the first report in a press; after that even 0.02 gets through, so a
// player can steer back close to the centre.
TEST_F(JoystickTest, TheDeadZoneHoldsBackTheFirstOffsetsOnly) {
    pointer.FingerDown({100, 250});
    pointer.Frame();
    EXPECT_EQ(steered->calls, std::vector<std::string>{"start"});
    EXPECT_TRUE(knob->activeSelf());
    // Local positions count from the middle of the canvas, so screen x 100 becomes 100 - 500 =
    // -400.
    EXPECT_NEAR(knob->transform()->localPosition().x, 100 - 500, 1e-3f) << "the graphic sits on the anchor";
    pointer.FingerMove({140, 250});  // 0.04 screen widths: inside the dead zone
    pointer.Frame(3);
    EXPECT_EQ(steered->count("changed"), 0);
    pointer.FingerMove({200, 250});  // 0.1
    pointer.Frame();
    ASSERT_EQ(steered->count("changed"), 1);
    EXPECT_NEAR(steered->offsets.back().x, 0.1f, 1e-4f);
    pointer.FingerMove({120, 250});  // back to 0.02: reported now that the drag has moved
    pointer.Frame();
    EXPECT_NEAR(steered->offsets.back().x, 0.02f, 1e-4f);
    pointer.FingerUp({120, 250});
    pointer.Frame();
    EXPECT_EQ(steered->calls.back(), "stop");
    EXPECT_FALSE(knob->activeSelf());
    EXPECT_FALSE(stick->moving());
}

// The offset is limited to 0.3 screen widths and what is beyond drags the anchor along. A 500 px
// drag on a 1000 px screen is 0.5 widths: 0.3 is reported and the anchor moves 0.2. In the slanted
// case the drag (-300, -400) has the direction (-0.6, -0.8), which times 0.3 gives (-0.18, -0.24).
TEST_F(JoystickTest, FarDragsAreClampedInScreenWidthsAndPullTheAnchor) {
    struct Case {
        int w, h;
        Vector2 from, to, offset;
        float anchorMoved;  // screen widths
    } cases[] = {
        {1000, 500, {100, 250}, {600, 250}, {0.3f, 0}, 0.2f},  // landscape, across
        {500, 1000, {250, 100}, {250, 350}, {0, 0.3f}, 0.2f},  // portrait, up: 250 px is 0.5 widths
        {1000, 500, {500, 250}, {500 - 300, 250 - 400}, {-0.18f, -0.24f}, 0.2f},
    };
    for (const Case& c : cases) {
        // The width changes from one case to the next. The old canvas and vehicle must be gone,
        // after a frame, before new ones are built, or two sticks would answer the same pointer.
        if (c.w != Screen::width()) {
            Object::Destroy(canvas->gameObject());
            Object::Destroy(vehicle);
            pointer.Frame();
            Build(c.w, c.h);
            MakeStick();
        }
        // Drops the reports of the previous drag, so that the last offset read below belongs to
        // this one.
        steered->calls.clear();
        steered->offsets.clear();
        pointer.MouseDown(c.from);
        pointer.Frame();
        pointer.MouseMove(c.to);
        pointer.Frame();
        ASSERT_FALSE(steered->offsets.empty());
        Vector2 o = steered->offsets.back();
        EXPECT_NEAR(o.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(o.y, c.offset.y, 1e-4f);
        EXPECT_NEAR(o.magnitude(), 0.3f, 1e-4f);
        Vector3 moved = stick->anchor() - Vector3(c.from.x, c.from.y, 0);
        EXPECT_NEAR(moved.magnitude() / static_cast<float>(c.w), c.anchorMoved, 1e-4f);
        Vector3 knobAt = knob->transform()->localPosition();
        EXPECT_NEAR(knobAt.x, stick->anchor().x - c.w / 2.0f, 1e-2f) << "the graphic follows the anchor";
        EXPECT_NEAR(knobAt.y, stick->anchor().y - c.h / 2.0f, 1e-2f);
        pointer.MouseUp(c.to);
        pointer.Frame();
    }
}

// First a press with nothing to steer, which must leave the anchor at zero and the knob hidden.
// Then a press stopped by disabling the stick, and last a press after the registered controllable
// was destroyed.
TEST_F(JoystickTest, APressWithoutControllableIsIgnoredAndDisablingStopsAPress) {
    stick->DeregisterControllble();
    pointer.MouseDown({300, 300});
    pointer.Frame();
    pointer.MouseMove({600, 300});
    pointer.Frame();
    EXPECT_TRUE(steered->calls.empty());
    EXPECT_EQ(stick->anchor(), Vector3());
    EXPECT_FALSE(knob->activeSelf());
    pointer.MouseUp({600, 300});
    pointer.Frame();

    // The second argument moves the reports from the frame update to the physics step.
    stick->RegisterControllable(steered, true);
    pointer.MouseDown({300, 300});
    pointer.Frame();
    pointer.MouseMove({400, 300});
    pointer.Frame(2);  // at least one physics step
    EXPECT_GE(steered->count("changed"), 1) << "physics-step updating reports too";
    // The stop is sent within this call, as no frame runs before the check.
    stick->SetEnabled(false);
    EXPECT_EQ(steered->calls.back(), "stop");
    EXPECT_FALSE(stick->mouseDown());
    // Destroyed while still registered, so the stick is left with a reference it has to notice as
    // dead when the next press comes.
    Object::Destroy(steered);
    pointer.Frame();
    stick->SetEnabled(true);
    pointer.MouseUp({400, 300});
    pointer.MouseDown({400, 300});
    pointer.Frame(2);  // a destroyed controllable is never called
}

// Unlike the joystick, this control does not limit the offset: 800 px on a 1000 px screen is
// reported as the full 0.8.
TEST_F(TouchControlsTest, OffsetControlReportsFromTheAnchorAndResets) {
    auto* go = GameObject::Create("Offset");
    auto* steered = go->AddComponent<Steered>();
    auto* offset = go->AddComponent<VTGameplay::OffsetControl>();
    offset->RegisterControllable(steered);
    pointer.MouseDown({100, 100});
    pointer.Frame();
    pointer.MouseMove({130, 100});
    pointer.Frame();
    EXPECT_EQ(steered->count("changed"), 0) << "inside the dead zone";
    pointer.MouseMove({900, 100});
    pointer.Frame();
    ASSERT_EQ(steered->count("changed"), 1);
    EXPECT_NEAR(steered->offsets.back().x, 0.8f, 1e-4f) << "no follow distance";
    // Measures afresh from where the pointer is now, still held down. The last entry changing from
    // 0.8 to 0 shows that the reset is also reported, although 0 lies inside the dead zone.
    offset->ResetOffset();
    pointer.Frame();
    EXPECT_NEAR(steered->offsets.back().x, 0.0f, 1e-4f);
    pointer.MouseUp({900, 100});
    pointer.Frame();
    EXPECT_EQ(steered->calls.back(), "stop");
}

// Left and right are reported opposite to the finger's movement, up and down along with it. A
// swipe has to be longer than 60 px, fast enough and clearly nearer to one axis.
TEST_F(TouchControlsTest, SwipeThresholdsAndDirections) {
    auto* go = GameObject::Create("Swipe");
    auto* swipe = go->AddComponent<VTGameplay::SwipeDetector>();
    std::vector<std::string> got;
    auto record = [&](const char* name) {
        // `name` is copied because the delegate outlives this call; `got` is shared, so all four
        // events write to one list.
        return Delegate<>::FromFunctor(this, [&got, name] { got.push_back(name); });
    };
    swipe->swipedUp.Add(record("up"));
    swipe->swipedDown.Add(record("down"));
    swipe->swipedLeft.Add(record("left"));
    swipe->swipedRight.Add(record("right"));
    // With the release frame, 5 frames last 0.1 s, so 200 px is 2000 px/s and counts; 11 frames
    // last 0.2 s, giving 1000 px/s, which is too slow. 61 px in two frames is 1830 px/s, so the
    // short cases turn on length alone. The drag (150, 200) is about 37 degrees off vertical and
    // still goes up.
    struct Case {
        Vector2 delta;
        int frames;  // 1/60 s each, plus the release frame
        bool finger;
        const char* expect;
    } cases[] = {
        {{-200, 0}, 5, true, "right"},  // towards the left of the screen
        {{200, 0}, 5, false, "left"},  {{0, 200}, 5, true, "up"},
        {{0, -200}, 5, false, "down"}, {{150, 200}, 5, true, "up"},  // within 45 degrees of up
        {{200, 200}, 5, false, ""},                                  // an exact diagonal
        {{200, 0}, 11, true, ""},                                    // 200 px in 0.2 s: slower than 1500 px/s
        {{60, 0}, 1, false, ""},                                     // not longer than 60 px
        {{61, 0}, 1, true, "left"},
    };
    for (const Case& c : cases) {
        got.clear();
        pointer.Drag({500, 250}, Vector2(500, 250) + c.delta, c.frames, c.finger);
        std::string expect = c.expect;
        // An empty expectation means no event at all, not one event with an empty name.
        EXPECT_EQ(got, expect.empty() ? std::vector<std::string>{} : std::vector<std::string>{expect})
            << "delta " << c.delta.x << "," << c.delta.y << " in " << c.frames << " frames";
    }
}

// With an unrotated camera, a drag up the screen pushes along +z and a drag to the right along +x.
// INVERT turns the push around.
TEST_F(TouchControlsTest, InfinityControlsPushAlongTheDrag) {
    auto* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    struct Case {
        Vector2 drag;
        VTGameplay::InfinityControls::Direction dir;
        Vector3 expect;
    } cases[] = {
        {{0, 100}, VTGameplay::InfinityControls::Direction::NON_INVERT, {0, 0, 1}},
        {{100, 0}, VTGameplay::InfinityControls::Direction::NON_INVERT, {1, 0, 0}},
        {{100, 0}, VTGameplay::InfinityControls::Direction::INVERT, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Ball");
        auto* body = go->AddComponent<Rigidbody>();
        // Without gravity the body's movement comes from the control's push.
        body->SetUseGravity(false);
        auto* ctl = go->AddComponent<VTGameplay::InfinityControls>();
        ctl->SetDirection(c.dir);
        pointer.FingerDown({500, 250});
        pointer.Frame();
        pointer.FingerMove(Vector2(500, 250) + c.drag);
        pointer.Frame();
        Vector3 d = ctl->GetMoveDirecrtion();
        // Compared without sign, because the reported direction stays the same under INVERT: it is
        // 1 on x while the ball goes to -x. The sign is checked through the position further down.
        EXPECT_NEAR(d.x, std::abs(c.expect.x), 1e-4f);
        EXPECT_NEAR(d.z, std::abs(c.expect.z), 1e-4f);
        // Half a second, enough physics steps for the push to show in the position.
        pointer.Frame(30);
        Vector3 p = go->transform()->position();
        EXPECT_GT(Vector3::Dot(p, c.expect), 0.0f) << "pushed along the drag";
        pointer.FingerUp(Vector2(500, 250) + c.drag);
        pointer.Frame();
        EXPECT_EQ(ctl->GetMoveDirecrtion(), Vector3());
        // Each case has its own ball, removed so that it does not respond to the next drag.
        Object::Destroy(go);
    }
}

TEST_F(TouchControlsTest, PointerQueriesThroughTheFacadeAndInScreenWidths) {
    // The facade reads through the core's input controller, so both have to exist before the first
    // query.
    VTCore::CoreAccess* core = VTCore::Bootstrap::InitialiseCoreServices();
    core->SetInputController(std::make_unique<VTCore::CoreInputController>());
    // A finger has to appear as mouse button 0. Down and up are asked right after the frame that
    // handled them, since they hold for that frame.
    pointer.FingerDown({500, 250});
    pointer.Frame();
    EXPECT_TRUE(VTGameplay::VTInput::GetMouseButtonDown(0));
    EXPECT_TRUE(VTGameplay::VTInput::GetMouseButton(0));
    Vector3 p = VTGameplay::InputExtension::unescaledMousePosition();
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    // 250 / 1000 is 0.25; dividing by the height of 500 would give 0.5.
    EXPECT_NEAR(p.y, 0.25f, 1e-4f) << "both axes divided by the width";
    pointer.FingerUp({500, 250});
    pointer.Frame();
    EXPECT_TRUE(VTGameplay::VTInput::GetMouseButtonUp(0));
}

}  // namespace
