/*
 * Drives the UI widgets as a player would: each test builds a small hierarchy under the fixture's
 * root, queues pointer, key, text or wheel input, and steps the world so that the widgets see it.
 * It then checks the widget's value, the callbacks it raised and the rectangles it moved. Setters
 * are called directly as well, to compare them with the input path and to test clamping and silent
 * changes. Queued input has no effect until the next step, so the order of queueing and stepping
 * decides which events share a frame.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

// Receives the end of an edit through a persistent binding, as a scene file would set it up.
class EditSink : public Behaviour {
public:
    // Texts in the order the edits ended, so a test can check how many endings arrived as well as
    // their content.
    std::vector<std::string> ended;
    void OnEnd(std::string text) { ended.push_back(text); }
    // Publishes OnEnd under a string name after the base's own entries. A persistent call names
    // its method by that string, so the two spellings must stay equal.
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Action("OnEnd", &EditSink::OnEnd);
    }
};
ENGINE_REGISTER_COMPONENT(EditSink)

class WidgetTest : public UITest {
protected:
    // Both anchors sit at the root's lower left corner, so pos is the widget's centre in root
    // coordinates: pos 200 with width 200 spans x from 100 to 300. The Image gives the pointer a
    // graphic to hit.
    template <class T>
    T* Widget(const std::string& name, Vector2 pos, Vector2 size) {
        RectTransform* rt = Rect(name, root, {0, 0}, {0, 0}, pos, size);
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->template AddComponent<T>();
    }
    // The whole text arrives in one step, so a field reports it as a single change.
    void Type(const std::string& text) {
        Input::QueueText(text);
        world.Step(0.016f);
    }
    // Press and release go into separate steps, which leaves the key up again before the next
    // input.
    void Key(KeyCode key) {
        Input::QueueKey(key, true);
        world.Step(0.016f);
        Input::QueueKey(key, false);
        world.Step(0.016f);
    }
};

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheck) {
    auto* toggle = Widget<Toggle>("toggle", {100, 100}, {40, 40});
    RectTransform* check = Rect("check", toggle->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    toggle->SetGraphic(check->gameObject()->AddComponent<Image>());
    std::vector<bool> seen;
    toggle->onValueChanged().AddListener(Delegate<bool>::FromFunctor(this, [&](bool on) { seen.push_back(on); }));
    Click({100, 100});
    Click({100, 100});
    // The toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // SetIsOn notifies, which makes the third entry in seen. The silent setter below must leave
    // the count at three.
    toggle->SetIsOn(false);
    // The check is hidden through its tint's alpha, and at once: no step runs between the setter
    // and this check.
    EXPECT_EQ(toggle->graphic()->tintColor().a, 0.0f);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WidgetTest, SliderFollowsPressAndDragAlongItsArea) {
    auto* slider = Widget<Slider>("slider", {200, 100}, {200, 20});
    // The area stretches over the whole slider, so the track runs from x = 100 to x = 300.
    RectTransform* area = Rect("Fill Area", slider->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* fill = Rect("Fill", area, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    Input::QueueMousePosition({150, 100});  // a quarter along
    Input::QueueMouseButton(0, true);
    world.Step(0.016f);
    EXPECT_EQ(slider->value(), 3.0f);  // 2.5 rounds to a whole number
    // The button is still held, so this move is a drag: (280 - 100) / 200 of the range 0 to 10 is
    // 9.
    Input::QueueMousePosition({280, 100});
    world.Step(0.016f);
    EXPECT_EQ(slider->value(), 9.0f);
    // The move and the release share one step, and the last position must still count. It lies at
    // 1.5 times the track, which clamps to the maximum of 10.
    Input::QueueMousePosition({400, 100});  // past the end
    Input::QueueMouseButton(0, false);
    world.Step(0.016f);
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_NEAR(fill->rect().width, 200, 1e-3f);
    // Values set from code are clamped to the range just as dragged ones are.
    slider->SetValue(-5);
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(WidgetTest, ScrollViewDragsContentClampsAndSpringsBack) {
    RectTransform* view = Rect("Scroll", root, {0, 0}, {0, 0}, {200, 200}, {200, 200});
    // Fully transparent, yet it still catches the pointer for the drag and the wheel below.
    view->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Anchor and pivot are at the top edge, so anchoredPosition.y tells how far the content has
    // scrolled up: 0 at the top, 600 - 200 = 400 at the bottom.
    RectTransform* content = Rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 600}, {0.5f, 1});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    RectTransform* barRt = Rect("Bar", root, {0, 0}, {0, 0}, {310, 200}, {20, 200});
    auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
    // With this direction the bar's value 1 is at the top, which matches
    // verticalNormalizedPosition.
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetHandleRect(Rect("Handle", barRt, {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    scroll->SetVerticalScrollbar(bar);
    world.Step(0.016f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    EXPECT_NEAR(bar->size(), 200.0f / 600.0f, 1e-4f);

    // Drag the content up; the drag counts from where it passed the threshold (170).
    scroll->SetInertia(false);
    Input::QueueMousePosition({200, 150});
    Input::QueueMouseButton(0, true);
    world.Step(0.016f);
    // The press was at 150, and the first move to 170 starts the drag. The content then follows
    // from 170 to 300, which is 130 units.
    for (int y = 170; y <= 300; y += 10) {
        Input::QueueMousePosition({200, static_cast<float>(y)});
        world.Step(0.016f);
    }
    Input::QueueMouseButton(0, false);
    world.Step(0.016f);
    EXPECT_NEAR(content->anchoredPosition().y, 130, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 130.0f / 400.0f, 1e-3f);
    EXPECT_NEAR(bar->value(), scroll->verticalNormalizedPosition(), 1e-4f);

    // Pushed past the top, the elastic content returns.
    scroll->StopMovement();
    // Leaves a gap of 80 above the content. The 120 steps give the spring about 1.9 seconds, and
    // the wide tolerance allows for its gradual approach.
    content->SetAnchoredPosition({0, -80});
    for (int i = 0; i < 120; ++i) world.Step(0.016f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // The scrollbar drives the content too.
    bar->SetValue(0);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);

    // The wheel scrolls; clamped movement stops at the end.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(50);
    Input::QueueMousePosition({200, 200});
    // Three notches down at sensitivity 50 ask for 150 more, but the content is already at its
    // limit of 400. Two notches up then take off 100, giving 300.
    Input::QueueScroll({0, -3});
    world.Step(0.016f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    Input::QueueScroll({0, 2});
    world.Step(0.016f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
}

TEST_F(WidgetTest, ButtonInsideAScrollViewLosesItsClickWhenDragged) {
    RectTransform* view = Rect("Scroll", root, {0, 0}, {0, 0}, {200, 200}, {200, 200});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Stretched anchors add the size to the view's own, so the content is 200 wide and 200 + 400 =
    // 600 high, with the button at the view's centre.
    RectTransform* content = Rect("Content", view, {0, 0}, {1, 1}, {0, 0}, {0, 400});
    scroll->SetContent(content);
    RectTransform* b = Rect("Button", content, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50});
    b->gameObject()->AddComponent<Image>();
    int clicks = 0;
    b->gameObject()->AddComponent<Button>()->onClick().AddListener(Delegate<>::FromFunctor(this, [&] { ++clicks; }));
    // A click without movement shows first that the button is reachable inside the scroll view.
    // The count must then stay at 1.
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    Input::QueueMousePosition({200, 200});
    Input::QueueMouseButton(0, true);
    world.Step(0.016f);
    // Moving 40 units with the button held is past the drag threshold, so the press becomes a
    // scroll and no longer a click.
    Input::QueueMousePosition({200, 240});
    world.Step(0.016f);
    Input::QueueMouseButton(0, false);
    world.Step(0.016f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, InputFieldTypesValidatesAndEndsEdits) {
    struct Case {
        const char* name;
        InputField::ContentType type;
        // Zero means no limit.
        int limit;
        const char* typed;
        const char* expected;
    };
    // In "-12a-3.4" the first minus leads and stays, while the letter, the second minus and the
    // point are dropped, leaving "-1234". In the last case each accented letter takes two bytes in
    // UTF-8, so three characters keep five bytes.
    const Case cases[] = {
        {"standard keeps everything printable", InputField::ContentType::Standard, 0, "Hi <b>you</b> 1.5",
         "Hi <b>you</b> 1.5"},
        {"integer keeps digits and a leading minus", InputField::ContentType::IntegerNumber, 0, "-12a-3.4", "-1234"},
        {"decimal keeps one point", InputField::ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {"alphanumeric", InputField::ContentType::Alphanumeric, 0, "ab_c 9!", "abc9"},
        {"character limit", InputField::ContentType::Standard, 4, "abcdef", "abcd"},
        {"limit counts characters, not bytes", InputField::ContentType::Standard, 3, "\xC3\xA9t\xC3\xA9s",
         "\xC3\xA9t\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = Widget<InputField>(c.name, {400, 300}, {200, 40});
        RectTransform* labelRt = Rect("Text", field->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* label = labelRt->gameObject()->AddComponent<Text>();
        field->SetTextComponent(label);
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        Click({400, 300});
        // Without focus the typed text would go nowhere, so the test stops here.
        ASSERT_TRUE(field->isFocused());
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        // With rich text on, the typed <b> tags would be taken as formatting and not shown.
        EXPECT_FALSE(label->supportRichText());
        Key(KeyCode::Return);
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(label->text(), c.expected);  // no caret once the edit is over
        // The next case puts its field in the same place, so this one must stop receiving clicks.
        field->gameObject()->SetActive(false);
    }
}

TEST_F(WidgetTest, InputFieldEndEditReachesBoundActionsAndBackspaceAndEscape) {
    auto* field = Widget<InputField>("field", {400, 300}, {200, 40});
    RectTransform* ph = Rect("Placeholder", field->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* placeholder = ph->gameObject()->AddComponent<Text>();
    field->SetPlaceholder(placeholder);
    GameObject* owner = GameObject::Create("Page");
    auto* sink = owner->AddComponent<EditSink>();
    // The call finds its target by reference and its method by name, so the sink needs no place in
    // the UI hierarchy. It receives the field's final text.
    field->onEndEdit().calls.push_back({Ref<Object>(sink), "OnEnd", {}, true});
    std::vector<std::string> changes;
    field->onValueChanged().AddListener(
        Delegate<std::string>::FromFunctor(this, [&](std::string s) { changes.push_back(s); }));

    Click({400, 300});
    Type("42");
    EXPECT_FALSE(placeholder->enabled());
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "4");
    // Clicking elsewhere ends the edit too.
    Click({10, 10});
    EXPECT_EQ(sink->ended, (std::vector<std::string>{"4"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"42", "4"}));

    Click({400, 300});
    Type("7");
    // Escape restores the text the edit began with, here "4", and also takes the focus away, which
    // the last lines rely on.
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "4");
    EXPECT_EQ(sink->ended.back(), "4");

    Key(KeyCode::A);  // typing while not focused does nothing
    Type("zzz");
    EXPECT_EQ(field->text(), "4");
}
