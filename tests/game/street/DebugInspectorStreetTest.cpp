// The debug menu placed in the street scene: opened with the pointer, its inspector selects the
// truck, its top speed is typed into the field, and the truck then drives no faster than that.
#include <cstdio>

#include "StreetFixture.h"
#include "debug/InspectorDebugPage.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/GameScreen.h"
#include "game/flow/StartScreen.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {

// The fixture works the debug menu through queued mouse, wheel, key and text input, stepping the
// game so that each event is handled. SelectTruckInTheInspector() has to run before ScrollTo() or
// Entry(), because it sets the page they search. The tests then open a component's row, edit its
// fields and compare the text shown with the truck's own values. Most go on to drive the truck,
// which shows whether the edit, or the keys used for it, reached the game. The last test skips the
// pointer and calls EditField directly.
class DebugInspectorStreetTest : public StreetFixture {
protected:
    // The rectangle's centre is taken in local space and then converted, so it holds wherever the
    // pivot is. The transform's object needs a RectTransform.
    Vector2 CentreOf(Transform* t) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        return RectTransformUtility::LocalPointToScreenPoint(rt, rt->rect().center());
    }
    // Press and release go into separate frames, so the UI sees the button down before it comes
    // up. A null transform fails the test here, but the assertion returns from this helper alone
    // and the caller carries on.
    void Click(Transform* t) {
        ASSERT_NE(t, nullptr);
        const Vector2 at = CentreOf(t);
        Input::QueueMousePosition(at);
        Input::QueueMouseButton(0, true);
        Step();
        Input::QueueMouseButton(0, false);
        Step();
    }
    void Key(KeyCode k) {
        Input::QueueKey(k, true);
        Step();
        Input::QueueKey(k, false);
        Step();
    }
    // Turns the mouse wheel over the page's list until `t` sits inside it.
    void ScrollTo(Transform* t) {
        ASSERT_NE(t, nullptr);
        ASSERT_NE(page->scrollView(), nullptr);
        auto* view = page->scrollView()->gameObject()->GetComponent<RectTransform>();
        const Vector2 over = CentreOf(view->transform());
        // The name is kept because the entry is looked up again on every pass, so no pointer from
        // before a scroll is relied on.
        const std::string name = t->gameObject()->name();
        // The limit turns an entry that cannot be reached into a failure instead of an endless
        // loop.
        for (int i = 0; i < 2000; ++i) {
            t = Entry(name);
            ASSERT_NE(t, nullptr) << name;
            const Vector2 c = CentreOf(t);
            // The points 40 above and below the centre must be inside as well, so a row half cut
            // off at the edge of the list is scrolled further before it is clicked.
            if (RectTransformUtility::RectangleContainsScreenPoint(view, c) &&
                RectTransformUtility::RectangleContainsScreenPoint(view, c + Vector2(0, 40)) &&
                RectTransformUtility::RectangleContainsScreenPoint(view, c - Vector2(0, 40)))
                return;
            // Screen y grows upwards, so a row with a smaller y than the middle of the list lies
            // below it and needs a negative wheel step. A row at y 100 with the middle at 360
            // scrolls by -1.
            const bool below = c.y < over.y;
            Input::QueueMousePosition(over);
            Input::QueueScroll({0, below ? -1.0f : 1.0f});
            Step();
        }
        FAIL() << "could not scroll to " << t->gameObject()->name();
    }
    // Opens the menu on the inspector with the pointer and selects the truck there.
    void SelectTruckInTheInspector() {
        menu = world.FindObjectOfType<VostelDebugMenu>();
        ASSERT_NE(menu, nullptr);
        Click(menu->transform()->Find("MenuButton"));
        ASSERT_TRUE(menu->isOpen());
        // The name is checked before each click, so nothing is pressed if the inspector is already
        // open. After 10 clicks without finding it the loop ends, and the cast below yields null
        // if the page is of another type.
        for (int i = 0; i < 10 && menu->pages()[menu->currentPage()]->gameObject()->name() != "Inspector"; ++i)
            Click(menu->transform()->Find("Background/MenuContainer/NextPage"));
        page = dynamic_cast<InspectorDebugPage*>(menu->pages()[menu->currentPage()]);
        ASSERT_NE(page, nullptr);
        Step(2);
        // The Scene row is clicked first and given frames to open, before the truck's entry inside
        // it is looked up.
        Click(Entry("Scene"));
        Step();
        ScrollTo(Entry("Scene_GarbageTruck"));
        Click(Entry("Scene_GarbageTruck"));
        Step(2);
        ASSERT_EQ(page->selected(), truck->gameObject());
    }
    // A missing entry comes back as null, which Click() and ScrollTo() report as a failure. The
    // page must be set before this is called.
    Transform* Entry(const std::string& name) {
        GameObject* go = page->FindEntry(name);
        return go ? go->transform() : nullptr;
    }

    VostelDebugMenu* menu = nullptr;
    InspectorDebugPage* page = nullptr;
};

}  // namespace

TEST_F(DebugInspectorStreetTest, TheTrucksTopSpeedTypedInTheInspectorHoldsInTheGame) {
    menu = world.FindObjectOfType<VostelDebugMenu>();
    ASSERT_NE(menu, nullptr) << "the street scene places the debug menu";
    EXPECT_NE(menu->FindPage("Garbage Truck"), nullptr) << "with the game's own page";
    SelectTruckInTheInspector();
    // A failed ASSERT inside a helper leaves the helper but not the test, so the test has to stop
    // itself before it uses a page or entry that was not found.
    if (HasFatalFailure()) return;
    ScrollTo(Entry("Selected_GarbageTruckMovement"));
    Click(Entry("Selected_GarbageTruckMovement"));
    Step();
    // Entry names are built from the section, the component and the field, joined by underscores.
    // The component's row is clicked before this lookup so that its fields are listed.
    Transform* field = Entry("Selected_GarbageTruckMovement_m_maxMovementSpeed");
    ASSERT_NE(field, nullptr);
    ScrollTo(field);
    auto* input = field->Find("Edit")->gameObject()->GetComponent<InputField>();
    EXPECT_EQ(input->text(), engine::ToString(truck->maxMovementSpeed())) << "the field shows the scene's value";

    Click(field->Find("Edit"));
    // The old text has to be gone before the new value is typed, or the two would run together.
    // The exact comparison with "3.5" below would show any leftover.
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Input::QueueText("3.5");
    Step();
    Key(KeyCode::Return);
    EXPECT_FLOAT_EQ(truck->maxMovementSpeed(), 3.5f);
    EXPECT_EQ(input->text(), "3.5");

    Click(field->Find("Edit"));
    Input::QueueText("x");  // a decimal field drops letters: the value stays
    Step();
    Key(KeyCode::Return);
    EXPECT_FLOAT_EQ(truck->maxMovementSpeed(), 3.5f);

    Click(menu->transform()->Find("MenuButton"));
    ASSERT_FALSE(menu->isOpen());
    // The Returns that ended the edits were the field's: the start screen did not hear them.
    ASSERT_NE(dynamic_cast<StartScreen*>(CurrentScreen()), nullptr);
    StartGame();
    Press(GameScreenButtonType::Forward);
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step();
        // The highest speed over all 300 frames is kept, so even a brief overshoot counts. The
        // check below accepts 3.45 to 3.55, which also fails a truck that never gets up to speed.
        fastest = std::max(fastest, truck->movementSpeed());
    }
    Release(GameScreenButtonType::Forward);
    EXPECT_NEAR(fastest, 3.5f, 0.05f) << "the truck reaches the new top speed and no more";
}

TEST_F(DebugInspectorStreetTest, TheTrucksTransformTypedInTheInspectorMovesAndTurnsItInTheGame) {
    SelectTruckInTheInspector();
    ScrollTo(Entry("Selected_Transform"));
    Click(Entry("Selected_Transform"));
    Step();
    Transform* t = truck->transform();
    // Scrolls the row into view and then looks it up a second time, so the input field returned
    // belongs to the row as it is after scrolling. A missing row gives null.
    auto field = [&](const std::string& name) -> InputField* {
        Transform* row = Entry("Selected_Transform_" + name);
        if (!row) return nullptr;
        ScrollTo(row);
        return Entry("Selected_Transform_" + name)->Find("Edit")->gameObject()->GetComponent<InputField>();
    };
    // Replaces a field's text with the keyboard: select it, clear it, type, Return.
    auto type = [&](const std::string& name, const std::string& text) {
        InputField* input = field(name);
        ASSERT_NE(input, nullptr) << name;
        Click(input->transform());
        // The length is read once, before the loop. Each Backspace shortens the text, so testing
        // the current size would stop about halfway: "1, 1, 1" has 7 characters and would lose 4.
        for (size_t i = 0, n = input->text().size(); i < n; ++i) Key(KeyCode::Backspace);
        Input::QueueText(text);
        Step();
        Key(KeyCode::Return);
    };
    ASSERT_NE(field("localPosition"), nullptr);
    ASSERT_NE(field("localScale"), nullptr);
    EXPECT_EQ(field("localScale")->text(), "1, 1, 1") << "the fields show the transform's values";

    // Moved 6 m ahead along the street (the way the truck drives), then turned 15 degrees.
    const Vector3 start = t->localPosition(), ahead = t->forward(), euler = t->localEulerAngles();
    // The target lies along the movement direction, which the truck keeps apart from its own
    // forward axis. The last part of the test depends on that difference.
    const Vector3 target = start + truck->movementDirection() * 6.0f;
    type("localPosition", Format("{0}, {1}, {2}", target.x, target.y, target.z));
    EXPECT_LT((t->localPosition() - target).magnitude(), 1e-3f);
    type("localEulerAngles", Format("{0}, {1}, {2}", euler.x, euler.y - 15.0f, euler.z));
    const Vector3 heading = t->forward();
    // The angle between two vectors has no sign, so a turn of -15 degrees reads as 15.
    EXPECT_NEAR(Vector3::Angle(ahead, heading), 15.0f, 0.1f);
    Vector3 shown;
    // sscanf returns how many numbers it read, so 3 means the whole vector was parsed from the
    // text.
    ASSERT_EQ(std::sscanf(field("localEulerAngles")->text().c_str(), "%f, %f, %f", &shown.x, &shown.y, &shown.z), 3);
    EXPECT_LT((shown - t->localEulerAngles()).magnitude(), 1e-3f) << "the field shows the new rotation";
    {
        // The capture lives in its own block, so it covers this one edit and is gone before the
        // game runs on.
        LogCapture capture;
        // Two of the three parts are valid numbers, yet the edit is refused as a whole, and the
        // scale is checked below to be unchanged.
        type("localScale", "1, 1, big");  // refused: the field shows the scale again
        EXPECT_TRUE(capture.Contains("Inspector: '1, 1, big' is not a value for Transform/localScale"));
    }
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(field("localScale")->text(), "1, 1, 1");

    // The running game honours both: the truck stays where it was put, turned, and drives on from there.
    Click(menu->transform()->Find("MenuButton"));
    ASSERT_FALSE(menu->isOpen());
    // These frames give physics the chance to pull the truck back to its old place or heading
    // before both are measured.
    Step(10);
    EXPECT_LT((t->position() - target).magnitude(), 0.3f) << "physics keeps the moved truck where it was put";
    EXPECT_LT(Vector3::Angle(t->forward(), heading), 0.5f) << "and turned as it was turned";
    if (dynamic_cast<StartScreen*>(CurrentScreen())) StartGame();
    ASSERT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr);
    const Vector3 before = t->position();
    Press(GameScreenButtonType::Forward);
    Step(120);
    Release(GameScreenButtonType::Forward);
    const Vector3 moved = t->position() - before;
    EXPECT_GT(moved.magnitude(), 1.0f);
    // The truck faces 15 degrees away from its old heading, so a limit of 3 degrees tells driving
    // along the street from driving where the nose points.
    EXPECT_LT(Vector3::Angle(moved, truck->movementDirection()), 3.0f) << "along the street, as the game drives";
    EXPECT_LT(Vector3::Angle(t->forward(), heading), 0.5f);
}

TEST_F(DebugInspectorStreetTest, KeysTypedIntoAFieldAreTheFieldsAndNotTheTrucks) {
    // The run is started first so that W would move the truck if the key got through. On the start
    // screen a standing truck would prove nothing.
    StartGame();
    SelectTruckInTheInspector();
    ScrollTo(Entry("Selected_GarbageTruckMovement"));
    Click(Entry("Selected_GarbageTruckMovement"));
    Step();
    Transform* field = Entry("Selected_GarbageTruckMovement_m_maxMovementSpeed");
    ASSERT_NE(field, nullptr);
    ScrollTo(field);
    auto* input = field->Find("Edit")->gameObject()->GetComponent<InputField>();
    Click(field->Find("Edit"));
    ASSERT_TRUE(input->isFocused());
    // W drives forward, but here it is typed (and dropped: the field takes decimals).
    Input::QueueKey(KeyCode::W, true);
    // The key state and the typed character are queued separately, and a real key press produces
    // both. The key stays down for the 60 frames that follow, as it would when driving.
    Input::QueueText("w");
    Step(60);
    EXPECT_EQ(truck->movementSpeed(), 0.0f) << "the truck does not hear keys typed into the field";
    Input::QueueKey(KeyCode::W, false);
    Step();
    Key(KeyCode::Return);
    EXPECT_FALSE(input->isFocused());
    ASSERT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr) << "nor does the screen hear the Return";

    // Once the field has let go, the same key drives again.
    Input::QueueKey(KeyCode::W, true);
    Step(60);
    EXPECT_GT(truck->movementSpeed(), 0.5f);
    Input::QueueKey(KeyCode::W, false);
    Step();
}

TEST_F(DebugInspectorStreetTest, InspectorEditsAreCheckedAgainstTheFieldsKind) {
    menu = world.FindObjectOfType<VostelDebugMenu>();
    ASSERT_NE(menu, nullptr);
    auto* inspector = dynamic_cast<InspectorDebugPage*>(menu->FindPage("Inspector"));
    ASSERT_NE(inspector, nullptr);
    Transform* t = truck->transform();
    // The capture starts before the first edit because the warnings are counted below.
    LogCapture capture;
    EXPECT_TRUE(inspector->EditField(truck, "/m_maxMovementSpeed", "12.25"));
    EXPECT_FLOAT_EQ(truck->maxMovementSpeed(), 12.25f);
    EXPECT_FALSE(inspector->EditField(truck, "/m_maxMovementSpeed", "fast"));
    // C's own number parsing accepts "inf" as a float, so this covers values that parse but are
    // not finite. The speed must stay at 12.25.
    EXPECT_FALSE(inspector->EditField(truck, "/m_maxMovementSpeed", "inf"));
    EXPECT_FLOAT_EQ(truck->maxMovementSpeed(), 12.25f);
    // One warning each for "fast" and "inf". The count is taken before the unknown field is tried,
    // so that whatever that call logs does not matter here.
    EXPECT_EQ(capture.Count(LogType::Warning), 2);
    EXPECT_TRUE(capture.Contains("Inspector: 'fast' is not a value for GarbageTruckMovement/m_maxMovementSpeed"));
    EXPECT_FALSE(inspector->EditField(truck, "/m_noSuchField", "1"));
    (void)t;
}
