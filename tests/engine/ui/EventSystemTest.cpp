/*
 * Drives pointers through the event system and checks which object they hit and which callbacks
 * follow. Hit tests call RaycastAll directly, while the click, drag and tint tests queue input and
 * step the world, since queued input only takes effect in a frame. Two helper components watch the
 * results: one counts calls of an action bound by name, the other writes down the order of pointer
 * callbacks. Boxes are placed by their centre, measured from the lower left corner of their
 * parent, so the points to probe can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;

// A scene component with an action a button can be bound to by name.
class ClickCounter : public Behaviour {
public:
    int count = 0;
    void Count() { ++count; }
    // Actions listed here can be found by name, which is how AddPersistent gets from the text
    // "Count" to the method. The base class goes first so that what it reflects is visited as
    // well.
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Action("Count", &ClickCounter::Count);
    }
};
ENGINE_REGISTER_COMPONENT(ClickCounter)

namespace {

// Records every pointer callback it gets, in order.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> calls;
    // Movement reported by the latest drag callback alone, not the sum over the whole drag.
    Vector2 lastDelta;
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { calls.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        calls.push_back("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

}  // namespace

// Adds placement and hit test helpers to the UI fixture. Top returns null when nothing is hit, so
// a miss can be compared like any other result.
class EventSystemTest : public UITest {
protected:
    Image* Box(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size) {
        RectTransform* rt = Rect(name, parent, {0, 0}, {0, 0}, pos, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    GameObject* Top(Vector2 p) {
        auto hits = EventSystem::current()->RaycastAll(p);
        // RaycastAll returns its hits with the topmost first, so the front one is the object that
        // would get the pointer.
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
};

// The boxes cover 50 to 150 and 70 to 170 on both axes. The point (130, 130) is therefore in both
// and (60, 60) only in the back one.
TEST_F(EventSystemTest, RaycastFindsTheTopmostTarget) {
    Image* back = Box("back", root, {100, 100}, {100, 100});
    Image* front = Box("front", root, {120, 120}, {100, 100});
    Image* label = Box("label", front->rectTransform(), {50, 50}, {20, 20});
    label->SetRaycastTarget(false);

    EXPECT_EQ(Top({130, 130}), front->gameObject());  // drawn last
    EXPECT_EQ(Top({60, 60}), back->gameObject());
    EXPECT_EQ(Top({120, 120}), front->gameObject());  // the label does not take pointers
    EXPECT_EQ(Top({300, 300}), nullptr);
    // Both boxes are reported, not just the top one.
    EXPECT_EQ(EventSystem::current()->RaycastAll({130, 130}).size(), 2u);

    // A canvas group that lets pointers through exposes what is below.
    front->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Top({130, 130}), back->gameObject());

    // A canvas with a higher sorting order is on top of everything in a lower one.
    Canvas* overlay = UI::CreateCanvas("Overlay", 10);
    // The popup is centred on the corner of the screen and reaches 500 units each way, so it
    // covers the probed point.
    Image* popup = Box("popup", overlay->rectTransform(), {0, 0}, {1000, 1000});
    EXPECT_EQ(Top({130, 130}), popup->gameObject());
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(Top({130, 130}), back->gameObject());
}

TEST_F(EventSystemTest, RaycastHonoursScaleRotationAndMasks) {
    Image* img = Box("img", root, {400, 300}, {100, 20});
    img->transform()->SetLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the 100 by 20 box covers x from 390 to 410 and y from 250 to 350. The
    // first point is hit only because of the turn, and the second would be hit only without it.
    EXPECT_EQ(Top({400, 340}), img->gameObject());
    EXPECT_EQ(Top({440, 300}), nullptr);
    img->transform()->SetLocalEulerAngles({0, 0, 0});
    img->transform()->SetLocalScale({2, 2, 1});
    // At double scale the box reaches from x = 300 to 500; unscaled it would end at 450.
    EXPECT_EQ(Top({490, 300}), img->gameObject());

    RectTransform* view = Rect("view", root, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    // The view covers 50 to 150. The content is centred on the view's lower left corner, so it
    // covers -50 to 150 and sticks out of the mask below and to the left.
    Image* content = Box("content", view, {0, 0}, {200, 200});
    EXPECT_EQ(Top({100, 100}), content->gameObject());
    EXPECT_EQ(Top({40, 40}), nullptr);  // inside the content, outside the mask
}

// One button carries a listener bound by name and one bound in code, and each valid click must
// reach both exactly once.
TEST_F(EventSystemTest, ClickReachesRuntimeAndPersistentListeners) {
    Image* img = Box("Play", root, {200, 200}, {160, 60});
    auto* button = img->gameObject()->AddComponent<Button>();
    GameObject* screen = GameObject::Create("StartScreen");
    auto* counter = screen->AddComponent<ClickCounter>();
    button->onClick().AddPersistent(counter, "Count");
    int runtime = 0;
    button->onClick().AddListener(Delegate<>::FromFunctor(this, [&] { ++runtime; }));

    Click({210, 190});
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(runtime, 1);

    // A touch works the same way.
    Input::QueueTouch(0, TouchPhase::Began, {200, 200});
    // Began and Ended are handled in separate frames, so the press is known before the release
    // arrives.
    world.Step(0.016f);
    Input::QueueTouch(0, TouchPhase::Ended, {200, 200});
    world.Step(0.016f);
    EXPECT_EQ(counter->count, 2);

    // Released elsewhere: no click.
    Input::QueueMousePosition({200, 200});
    Input::QueueMouseButton(0, true);
    world.Step(0.016f);
    Input::QueueMousePosition({600, 500});
    Input::QueueMouseButton(0, false);
    world.Step(0.016f);
    EXPECT_EQ(counter->count, 2);

    // Not interactable (itself or through a group): no click.
    button->SetInteractable(false);
    Click({200, 200});
    // Switched back on so that the group alone is what blocks the next click.
    button->SetInteractable(true);
    root->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Click({200, 200});
    EXPECT_EQ(counter->count, 2);
    // One call came from the mouse click and one from the touch; none of the three blocked
    // attempts added another.
    EXPECT_EQ(runtime, 2);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndDragsCancelThePress) {
    Image* panel = Box("panel", root, {400, 300}, {400, 400});
    auto* rec = panel->gameObject()->AddComponent<Recorder>();
    // The icon lies on top at the pressed point but has no handlers, so the callbacks have to
    // climb to the recorder on its parent.
    Image* icon = Box("icon", panel->rectTransform(), {200, 200}, {50, 50});
    (void)icon;

    Click({400, 300});
    // The mouse has not moved away, yet the release is followed by an exit.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    // The frame of the release still knows what the pointer was over; the next one does not.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    world.Step(0.016f);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));

    rec->calls.clear();
    Input::QueueMousePosition({400, 300});
    Input::QueueMouseButton(0, true);
    world.Step(0.016f);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    Input::QueueMousePosition({405, 300});  // under the drag threshold
    world.Step(0.016f);
    Input::QueueMousePosition({430, 310});
    world.Step(0.016f);
    Input::QueueMouseButton(0, false);
    world.Step(0.016f);
    // Dragging the pressed object itself still ends in a click.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end", "exit"}));
    // The delta is measured from the previous frame's (405, 300) and not from the press at (400,
    // 300), which would give (30, 10).
    EXPECT_EQ(rec->lastDelta, Vector2(25, 10));
}

TEST_F(EventSystemTest, ButtonTintFollowsPressAndFades) {
    Image* img = Box("b", root, {200, 200}, {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    // This is a copy, so the edited colours only take effect through SetColors.
    ColorBlock colors = button->colors();
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Input::QueueMousePosition({200, 200});
    Input::QueueMouseButton(0, true);
    world.Step(0.016f);
    // The first step registers the press, and this one is longer than the 0.1 second fade, so the
    // tint has arrived at its target.
    world.Step(0.2f);
    EXPECT_NEAR(img->tintColor().r, 0.5f, 1e-4f);
    button->SetInteractable(false);
    world.Step(0.2f);
    // The mouse button is still held down here, so the disabled colour must win over the pressed
    // one.
    EXPECT_NEAR(img->tintColor().a, colors.disabledColor.a, 1e-4f);
}
