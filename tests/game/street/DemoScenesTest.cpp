// The shipped demo scenes of the touch controls and the markers, played through the platform's
// event pump as a player would.
#include <gtest/gtest.h>

#include "debug/VostelDebugMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/street/JoystickVehicle.h"
#include "game/street/OnScreenIndicators.h"
#include "kit/input/PointerScript.h"
#include "kit/input/TouchArea.h"

using namespace engine;

namespace {

// Scenes are loaded by name and driven with a scripted finger, with PointerScript also advancing
// the frames. Load() sets the screen size and resets shared state before each scene, so the
// fixture's tests do not depend on what ran earlier. The joystick test repeats its gestures in
// both orientations with distances scaled to the screen width. The menu tests build their own
// World and check which debug pages a scene offers.
struct DemoScenesTest : ::testing::Test {
    World world;
    testsupport::PointerScript pointer{world};
    // The pressed flag and the markers' showing state are static and outlive a scene, so both are
    // set before loading. The screen size also comes first, so the scene starts with it.
    void Load(const char* scene, int w, int h) {
        pointer.Begin(w, h);
        VTGameplay::TouchArea::s_pressed = false;
        OnScreenIndicators::Show();
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        pointer.Frame(3);  // loaded, created and started
    }
};

TEST_F(DemoScenesTest, TheJoystickDrivesTheVehicleAndASwipeChangesLanes) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        Load("DemoTouch", w, h);
        GameObject* vehicle = GameObject::Find("Vehicle");
        ASSERT_NE(vehicle, nullptr);
        auto* drive = vehicle->GetComponent<JoystickVehicle>();
        float z0 = vehicle->transform()->position().z;
        // The touch starts at 30% of the height to leave room for the upward drag of 30% of the
        // width. At 1280x720 it runs from y 216 to 600, and at 720x1280 from 384 to 600.
        Vector2 c(w * 0.5f, h * 0.3f);
        pointer.FingerDown(c);
        pointer.Frame();
        for (int i = 1; i <= 10; ++i) {
            // Each frame moves the finger a further 3% of the width, so the drag is a steady
            // movement rather than one jump.
            pointer.FingerMove(c + Vector2(0, w * 0.03f * i));
            pointer.Frame();
        }
        pointer.Frame(60);
        EXPECT_GT(vehicle->transform()->position().z, z0 + 3) << "a drag up the screen drives forward, " << w;
        pointer.FingerUp(c + Vector2(0, w * 0.3f));
        pointer.Frame(30);
        // The first 30 frames after release let the vehicle come to rest. This position is then
        // compared with the one 30 frames later.
        float z1 = vehicle->transform()->position().z;
        pointer.Frame(30);
        EXPECT_FLOAT_EQ(vehicle->transform()->position().z, z1) << "it stops on release";

        EXPECT_EQ(drive->lane(), 1);
        // A quick swipe towards the right of the screen: one lane to the right.
        pointer.Drag(c, c + Vector2(w * 0.3f, 0), 4, true);
        EXPECT_EQ(drive->lane(), 2);
        pointer.Frame(60);
        EXPECT_NEAR(vehicle->transform()->position().x, 3.0f, 1.3f);
        // Two swipes to the left take the vehicle from lane 2 through 1 to 0.
        pointer.Drag(c, c - Vector2(w * 0.3f, 0), 4, false);
        pointer.Drag(c, c - Vector2(w * 0.3f, 0), 4, false);
        EXPECT_EQ(drive->lane(), 0);
        // A slow drag is no swipe.
        pointer.Drag(c, c + Vector2(w * 0.3f, 0), 60, true);
        // The distance is the same as in the swipe but takes 60 frames instead of 4. Taken as a
        // swipe, it would have moved the vehicle to lane 1.
        EXPECT_EQ(drive->lane(), 0);
    }
}

TEST_F(DemoScenesTest, MarkersPointAtTheHiddenPillarsAndTheMessageTypesItself) {
    Load("DemoMarkers", 1280, 720);
    OnScreenIndicators* markers = OnScreenIndicators::s_currentInstance.get();
    ASSERT_NE(markers, nullptr);
    pointer.Frame(2);
    ASSERT_EQ(markers->targets().size(), 8u);
    int shown = 0;
    // A target counts when its indicator exists and is active, as pillars in view have theirs
    // switched off.
    for (const auto& d : markers->targetData()) shown += d.indicator && d.indicator->activeSelf();
    EXPECT_GE(shown, 4) << "most pillars are behind or beside the camera";
    EXPECT_LT(shown, 8) << "the ones in view carry none";

    GameObject* message = GameObject::Find("Message");
    ASSERT_NE(message, nullptr);
    Text* text = message->GetComponent<Text>();
    // This has to be a copy, because the component's text goes on growing during the 600 frames
    // below.
    std::string early = text->text();
    pointer.Frame(600);
    EXPECT_LT(early.size(), text->text().size());
    EXPECT_EQ(text->text(), "Eight pillars stand around you: follow the <b>yellow arrows</b>!");
}

}  // namespace

TEST(DemoScenesMenuTest, EveryDemoSceneOpensWithTheDebugMenu) {
    for (const char* scene : {"Empty", "DemoTouch", "DemoMarkers", "DemoPromo", "DemoMotion", "DemoHud"}) {
        World world;
        testsupport::PointerScript pointer{world};
        pointer.Begin(720, 1280);
        // The capture is in place before the scene loads, so errors logged while loading count
        // too.
        LogCapture log;
        ASSERT_TRUE(SceneManager::LoadScene(scene)) << scene;
        pointer.Frame(4);  // loaded, the menu built, its pages activated
        auto* menu = world.FindObjectOfType<VTDebug::DebugMenu::VostelDebugMenu>();
        ASSERT_NE(menu, nullptr) << scene;
        EXPECT_FALSE(menu->pages().empty()) << scene;
        EXPECT_EQ(menu->FindPage("Garbage Truck"), nullptr) << scene << ": the demos leave out the game's page";
        EXPECT_EQ(log.Count(LogType::Error), 0) << scene;
        if (std::string(scene) == "Empty") {
            // Nothing else: the loader and the menu it built.
            int roots = 0;
            // Objects without a parent are counted, leaving out those already being destroyed,
            // which can still be in the world's list.
            for (auto& o : world.objects())
                if (!o->IsDestroying() && !o->transform()->parent()) ++roots;
            EXPECT_EQ(roots, 2);
        }
    }
}

TEST(DemoScenesMenuTest, TheGameOfLevelsOpensWithTheDebugMenuAndTheGamesPage) {
    World world;
    testsupport::PointerScript pointer{world};
    pointer.Begin(1280, 720);
    ASSERT_TRUE(SceneManager::LoadScene("StreetLevels"));
    pointer.Frame(4);
    auto* menu = world.FindObjectOfType<VTDebug::DebugMenu::VostelDebugMenu>();
    ASSERT_NE(menu, nullptr);
    // The counterpart of the demo check above: the same lookup must find the game's page here.
    EXPECT_NE(menu->FindPage("Garbage Truck"), nullptr);
}
