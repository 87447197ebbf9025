// The on-screen buttons, pressed with the pointer as a player would (the mouse acts as a touch).
#include "StreetFixture.h"
#include "debug/VostelDebugMenu.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/flow/GameScreen.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/StartScreen.h"
#include "kit/ui/PopUpSettings.h"

using namespace engine;

namespace {

class ScreenButtonsTest : public StreetFixture {
protected:
    // Gives the screen point at the middle of the named button's rect, the form Pointer takes. The
    // lookup covers just the current screen, so a position has to be asked for after the screen
    // that holds the button has opened. With no screen or no such button the result is a default
    // Vector2.
    Vector2 CentreOf(const std::string& buttonName) {
        VTUserInterface::Screen* s = CurrentScreen();
        if (!s) return {};
        // The buttons sit in the screen's safe-area child.
        Transform* t = s->transform()->Find("Safe/" + buttonName);
        if (!t) return {};
        auto* rt = t->GetComponent<RectTransform>();
        return RectTransformUtility::LocalPointToScreenPoint(rt, rt->rect().center());
    }
    // Queues position and button state together, then steps one frame so that the interface
    // handles them. A tap therefore takes two calls, down and then up, and a button stays held
    // across further steps until the up call.
    void Pointer(Vector2 at, bool down) {
        Input::QueueMousePosition(at);
        Input::QueueMouseButton(0, down);
        Step();
    }
};

}  // namespace

TEST_F(ScreenButtonsTest, PlayThenHoldGoAndArmWithThePointer) {
    ASSERT_NE(dynamic_cast<StartScreen*>(CurrentScreen()), nullptr);
    Vector2 play = CentreOf("PlayButton");
    Pointer(play, true);
    Pointer(play, false);
    Step(2);
    ASSERT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr) << "the play button starts the game";
    EXPECT_TRUE(truck->stateMachine().IsState(GarbageTruckMovement::States::IDLE));

    // Looked up only now, because the button belongs to the game screen that the play tap has just
    // opened.
    Vector2 go = CentreOf("ForwardButton");
    Pointer(go, true);
    Step(30);
    EXPECT_TRUE(truck->stateMachine().IsState(GarbageTruckMovement::States::RUN)) << "held down";
    EXPECT_GT(truck->movementSpeed(), 0.0f);
    Pointer(go, false);
    Step();
    EXPECT_TRUE(truck->stateMachine().IsState(GarbageTruckMovement::States::STOP)) << "released";
    // The truck brakes to a standstill before the arm button is tried, so the arm check starts
    // after the driving has ended.
    StepUntil([&] { return truck->stateMachine().IsState(GarbageTruckMovement::States::IDLE); }, 3.0f);

    Vector2 armButton = CentreOf("ArmButton");
    Pointer(armButton, true);
    Step(3);
    EXPECT_TRUE(arm->stateMachine().IsState(GarbageTruckArm::States::FORWARD));
    Pointer(armButton, false);
    Step(2);
    EXPECT_TRUE(arm->stateMachine().IsState(GarbageTruckArm::States::BACKWARD));
}

// Every button darkens while held and comes back when released: the hold buttons of the game
// screen as well as the start screen's click button.
TEST_F(ScreenButtonsTest, ButtonsShowPressedAndReleased) {
    // A missing button reads as clear, whose red of 0 fails the released checks above 0.95.
    auto tint = [&](const std::string& name) {
        Transform* t = CurrentScreen()->transform()->Find("Safe/" + name);
        return t ? t->GetComponent<Image>()->tintColor() : Color::clear();
    };
    Vector2 play = CentreOf("PlayButton");
    Input::QueueMousePosition(play);
    Input::QueueMouseButton(0, true);
    Step(10);
    // Checked while the button is still down: releasing it starts the game and replaces the screen
    // that holds it.
    EXPECT_LT(tint("PlayButton").r, 0.7f) << "pressed";
    Pointer(play, false);
    Step(2);
    ASSERT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr);
    for (const char* name : {"BackwardButton", "ForwardButton", "ClawButton", "ArmButton"}) {
        SCOPED_TRACE(name);
        // The untouched tint is checked first, so the darkening below is known to come from this
        // press.
        EXPECT_GT(tint(name).r, 0.95f) << "released";
        Vector2 at = CentreOf(name);
        Input::QueueMousePosition(at);
        Input::QueueMouseButton(0, true);
        Step(10);
        EXPECT_LT(tint(name).r, 0.7f) << "pressed";
        Pointer(at, false);
        Step(10);
        EXPECT_GT(tint(name).r, 0.95f) << "released";
    }
}

// The developer menu's corner button shares the top left with the settings gear: a tap at the
// gear's left edge opens the settings, not the menu, in both phone shapes.
TEST_F(ScreenButtonsTest, ATapAtTheSettingsGearsEdgeOpensTheSettingsNotTheDebugMenu) {
    auto* menu = world.FindObjectOfType<VTDebug::DebugMenu::VostelDebugMenu>();
    ASSERT_NE(menu, nullptr);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        Screen::SetSize(w, h);
        // Gives the canvas frames to lay itself out for the new size before the gear's rect is
        // read.
        Step(3);
        Transform* t = CurrentScreen()->transform()->Find("Safe/SettingsButton");
        ASSERT_NE(t, nullptr);
        auto* rt = t->GetComponent<RectTransform>();
        const Rect r = rt->rect();
        // A point 5% in from the left edge at half height: a rect from x -50 with width 100 gives
        // x -45.
        const Vector2 edge =
            RectTransformUtility::LocalPointToScreenPoint(rt, {r.xMin() + r.width * 0.05f, r.center().y});
        Pointer(edge, true);
        Pointer(edge, false);
        Step(3);
        auto* popup = world.FindObjectOfType<VTUserInterface::PopUpSettings>();
        EXPECT_NE(popup, nullptr) << w;
        EXPECT_FALSE(menu->isOpen()) << w;
        // The popup must go before the next shape, or the search there would find this one and
        // pass without a tap. The null check is needed because the EXPECT above does not end the
        // test.
        if (popup) Object::Destroy(popup->gameObject());
        Step(2);
    }
}
