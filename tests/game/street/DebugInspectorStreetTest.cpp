// The debug menu placed in the street scene: opened with the pointer, its inspector selects the
// truck, its top speed is typed into the field, and the truck then drives no faster than that.
#include "StreetFixture.h"
#include "debug/InspectorDebugPage.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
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

class DebugInspectorStreetTest : public StreetFixture {
protected:
    Vector2 CentreOf(Transform* t) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        return RectTransformUtility::LocalPointToScreenPoint(rt, rt->rect().center());
    }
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
        const std::string name = t->gameObject()->name();
        for (int i = 0; i < 2000; ++i) {
            t = Entry(name);
            ASSERT_NE(t, nullptr) << name;
            const Vector2 c = CentreOf(t);
            if (RectTransformUtility::RectangleContainsScreenPoint(view, c) &&
                RectTransformUtility::RectangleContainsScreenPoint(view, c + Vector2(0, 40)) &&
                RectTransformUtility::RectangleContainsScreenPoint(view, c - Vector2(0, 40)))
                return;
            const bool below = c.y < over.y;
            Input::QueueMousePosition(over);
            Input::QueueScroll({0, below ? -1.0f : 1.0f});
            Step();
        }
        FAIL() << "could not scroll to " << t->gameObject()->name();
    }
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
    Click(menu->transform()->Find("MenuButton"));
    ASSERT_TRUE(menu->isOpen());
    for (int i = 0; i < 10 && menu->pages()[menu->currentPage()]->gameObject()->name() != "Inspector"; ++i)
        Click(menu->transform()->Find("Background/MenuContainer/NextPage"));
    page = dynamic_cast<InspectorDebugPage*>(menu->pages()[menu->currentPage()]);
    ASSERT_NE(page, nullptr);
    Step(2);

    Click(Entry("Scene"));
    Step();
    ScrollTo(Entry("Scene_GarbageTruck"));
    Click(Entry("Scene_GarbageTruck"));
    Step(2);
    ASSERT_EQ(page->selected(), truck->gameObject());
    ScrollTo(Entry("Selected_GarbageTruckMovement"));
    Click(Entry("Selected_GarbageTruckMovement"));
    Step();
    Transform* field = Entry("Selected_GarbageTruckMovement_m_maxMovementSpeed");
    ASSERT_NE(field, nullptr);
    ScrollTo(field);
    auto* input = field->Find("Edit")->gameObject()->GetComponent<InputField>();
    EXPECT_EQ(input->text(), engine::ToString(truck->maxMovementSpeed())) << "the field shows the scene's value";

    Click(field->Find("Edit"));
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
    // Return also plays on the start screen (the game hears keys while a debug field has focus).
    if (dynamic_cast<StartScreen*>(CurrentScreen())) StartGame();
    ASSERT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr);
    Press(GameScreenButtonType::Forward);
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step();
        fastest = std::max(fastest, truck->movementSpeed());
    }
    Release(GameScreenButtonType::Forward);
    EXPECT_NEAR(fastest, 3.5f, 0.05f) << "the truck reaches the new top speed and no more";
}

TEST_F(DebugInspectorStreetTest, InspectorEditsAreCheckedAgainstTheFieldsKind) {
    menu = world.FindObjectOfType<VostelDebugMenu>();
    ASSERT_NE(menu, nullptr);
    auto* inspector = dynamic_cast<InspectorDebugPage*>(menu->FindPage("Inspector"));
    ASSERT_NE(inspector, nullptr);
    Transform* t = truck->transform();
    LogCapture capture;
    EXPECT_TRUE(inspector->EditField(truck, "/m_maxMovementSpeed", "12.25"));
    EXPECT_FLOAT_EQ(truck->maxMovementSpeed(), 12.25f);
    EXPECT_FALSE(inspector->EditField(truck, "/m_maxMovementSpeed", "fast"));
    EXPECT_FALSE(inspector->EditField(truck, "/m_maxMovementSpeed", "inf"));
    EXPECT_FLOAT_EQ(truck->maxMovementSpeed(), 12.25f);
    EXPECT_EQ(capture.Count(LogType::Warning), 2);
    EXPECT_TRUE(capture.Contains("Inspector: 'fast' is not a value for GarbageTruckMovement/m_maxMovementSpeed"));
    EXPECT_FALSE(inspector->EditField(truck, "/m_noSuchField", "1"));
    (void)t;
}
