// Every screen's buttons over a table of screen shapes, through the shipped canvas scaler and safe
// area: none overlaps another, none leaves the safe area, each is at least 48 dp square.
#include <string>
#include <vector>

#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameScreenManager.h"
#include "game/street/Bin.h"
#include "kit/economy/CosmeticManager.h"

using namespace engine;
using ID = GameScreenManager::ScreenID;

namespace {

struct Shape {
    const char* name;
    int width, height;  // pixels
    float dpi;
    Rect safe;  // pixels from the bottom-left
};

// Phones with their notches and gesture bars, a tablet, desktop windows and an ultrawide monitor.
const Shape kShapes[] = {
    {"720x1280 phone, 9:16", 720, 1280, 320, {0, 48, 720, 1280 - 48 - 72}},
    {"1080x2400 phone, 9:20", 1080, 2400, 420, {0, 63, 1080, 2400 - 63 - 130}},
    {"1080x2520 phone, 9:21", 1080, 2520, 420, {0, 63, 1080, 2520 - 63 - 130}},
    {"2400x1080 phone held sideways", 2400, 1080, 420, {130, 63, 2400 - 260, 1080 - 63}},
    {"1280x720 window, 16:9", 1280, 720, 96, {0, 0, 1280, 720}},
    {"800x600 window, 4:3", 800, 600, 96, {0, 0, 800, 600}},
    {"2048x1536 tablet, 4:3", 2048, 1536, 264, {0, 40, 2048, 1536 - 80}},
    {"2560x1080 monitor, 21:9", 2560, 1080, 96, {0, 0, 2560, 1080}},
    {"3440x1440 monitor, 21:9", 3440, 1440, 110, {0, 0, 3440, 1440}},
};

const ID kScreens[] = {ID::START_SCREEN, ID::GAME_SCREEN,  ID::LEVEL_COMPLETE,
                       ID::GAME_OVER,    ID::LEVEL_SELECT, ID::QUIT_CONFIRM};

struct Box {
    std::string name;
    float x0, y0, x1, y1;  // screen pixels
};

class ScreenLayoutTest : public StreetFixture {
protected:
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Screen::SetDpi(96);
        Screen::SetSafeArea({0, 0, 1280, 720});
    }
    void Use(const Shape& s) {
        Screen::SetSize(s.width, s.height);
        Screen::SetDpi(s.dpi);
        Screen::SetSafeArea(s.safe);
    }
    std::vector<Box> Buttons() {
        std::vector<Box> out;
        VTUserInterface::Screen* screen = CurrentScreen();
        if (!screen) return out;
        // Click buttons and the hold buttons (press and release triggers) alike.
        for (RectTransform* rt : screen->GetComponentsInChildren<RectTransform>()) {
            if (!rt->GetComponent<Button>() && !rt->GetComponent<EventTrigger>()) continue;
            Vector3 c[4];
            rt->GetWorldCorners(c);
            out.push_back({rt->gameObject()->name(), c[0].x, c[0].y, c[2].x, c[2].y});
        }
        return out;
    }
};

}  // namespace

TEST_F(ScreenLayoutTest, ButtonsFitEveryShapeWithoutOverlapping) {
    // A second truck colour, so that the start screen's colour button shows among the others.
    VTGameplay::CosmeticManager::Instance()->UnlockItemWithClientID("truck_fire", false);
    for (const Shape& shape : kShapes) {
        Use(shape);
        float minPixels = 48.0f * shape.dpi / 160.0f;
        for (ID id : kScreens) {
            SCOPED_TRACE(std::string(shape.name) + ", " + GameScreenManager::GetScreenDir(id));
            GameScreenManager::ReplaceScreen(id, false);
            Step(2);
            std::vector<Box> boxes = Buttons();
            ASSERT_FALSE(boxes.empty());
            const float eps = 0.5f;
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Box& a = boxes[i];
                EXPECT_GE(a.x1 - a.x0, minPixels) << a.name;
                EXPECT_GE(a.y1 - a.y0, minPixels) << a.name;
                EXPECT_GE(a.x0, shape.safe.xMin() - eps) << a.name << " leaves the safe area";
                EXPECT_GE(a.y0, shape.safe.yMin() - eps) << a.name << " leaves the safe area";
                EXPECT_LE(a.x1, shape.safe.xMax() + eps) << a.name << " leaves the safe area";
                EXPECT_LE(a.y1, shape.safe.yMax() + eps) << a.name << " leaves the safe area";
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const Box& b = boxes[j];
                    bool apart = a.x1 <= b.x0 + eps || b.x1 <= a.x0 + eps || a.y1 <= b.y0 + eps || b.y1 <= a.y0 + eps;
                    EXPECT_TRUE(apart) << a.name << " overlaps " << b.name << " (" << a.x0 << "," << a.y0 << "-" << a.x1
                                       << "," << a.y1 << " / " << b.x0 << "," << b.y0 << "-" << b.x1 << "," << b.y1
                                       << ")";
                }
            }
        }
    }
}

// Standing at a bin, the truck's view shows the next two bins ahead, held upright or sideways.
TEST_F(ScreenLayoutTest, TruckViewKeepsTheNextTwoBinsInSight) {
    const Shape shapes[] = {kShapes[0], kShapes[2], kShapes[4], kShapes[5], kShapes[7]};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Use(shape);
        StartGame();
        auto* bin = FindComponent<Bin>("Bin03");
        DriveTo(bin->transform());
        Step(120);  // the view has caught up with the truck
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        for (const char* next : {"Bin04", "Bin05"}) {
            GameObject* b = Find(next);
            ASSERT_NE(b, nullptr);
            // The bin's top and foot are both on the screen, clear of the bottom row of buttons.
            for (float y : {0.0f, 1.1f}) {
                Vector3 v = cam->WorldToViewportPoint(b->transform()->position() + Vector3(0, y, 0));
                EXPECT_GT(v.z, 0.0f) << next;
                EXPECT_GT(v.x, 0.0f) << next << " x " << v.x;
                EXPECT_LT(v.x, 1.0f) << next << " x " << v.x;
                EXPECT_GT(v.y * shape.height, shape.safe.yMin() + 0.2f * shape.height) << next << " y " << v.y;
                EXPECT_LT(v.y, 1.0f) << next;
            }
        }
        GameplayEvents::SendRestartGameEvent();
        Step(3);
        GameScreenManager::ReplaceScreen(ID::START_SCREEN, false);
        Step(40);
    }
}
