/*
 * Checks how a canvas turns the screen size into a scale factor, and how rectangles on it follow
 * the screen. The scaling rules run from a table: each row sets the screen, the reference and the
 * mode, then compares the factor and the root rectangle. Those values are read straight after the
 * setters with no frame in between, while the resize and safe area tests step the world once
 * before they read. Screen settings are static, so each test sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// One row of the scaling table. The two ratios behind factor are screen width over reference width
// and screen height over reference height; match only matters in MatchWidthOrHeight mode.
struct ScaleCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 reference, screen;
    float factor;
};

// Expand takes the smaller ratio and Shrink the larger. For 1600x600 against 800x600 the ratios
// are 2 and 1, so Expand gives 1 and Shrink gives 2. The half match has ratios 2 and 0.5: their
// logarithms cancel out to a factor of 1, where a plain average would give 1.25.
const ScaleCase kScaleCases[] = {
    {"expand keeps a wide reference visible on a tall phone",
     CanvasScaler::ScreenMatchMode::Expand,
     0,
     {1242, 2208},
     {1080, 2400},
     1080.0f / 1242.0f},
    {"expand on a wider screen follows the height",
     CanvasScaler::ScreenMatchMode::Expand,
     0,
     {800, 600},
     {1600, 600},
     1},
    {"expand on a narrower screen follows the width",
     CanvasScaler::ScreenMatchMode::Expand,
     0,
     {800, 600},
     {400, 600},
     0.5f},
    {"shrink fills the screen", CanvasScaler::ScreenMatchMode::Shrink, 0, {800, 600}, {1600, 600}, 2},
    {"match width", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {800, 600}, {1600, 300}, 2},
    {"match height", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {800, 600}, {1600, 300}, 0.5f},
    {"half match blends in log space",
     CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
     0.5f,
     {800, 600},
     {1600, 300},
     1},
};

}  // namespace

TEST_F(UITest, ScaleWithScreenSizeRules) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->SetReferenceResolution(c.reference);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        // The canvas covers the screen in its own units.
        EXPECT_NEAR(root->rect().width * c.factor, c.screen.x, 1e-2f);
        // In the first row 2400 pixels divided by 1080 / 1242 are 2760 units, so the canvas is
        // taller than the reference of 2208 while its width stays at 1242.
        EXPECT_NEAR(root->rect().height * c.factor, c.screen.y, 1e-2f);
    }
}

TEST_F(UITest, CanvasFollowsScreenResizeAtTheNextFrame) {
    RectTransform* bar = Rect("bar", root, {0, 1}, {1, 1}, {0, 0}, {0, 50}, {.5f, 1});
    Screen::SetSize(1000, 500);
    world.Step(0.016f);
    EXPECT_EQ(bar->rect().size(), Vector2(1000, 50));
    // The pivot is at the middle of the top edge, so the position is half of the new width and the
    // full new height.
    EXPECT_EQ(Vector2(bar->transform()->position()), Vector2(500, 500));
}

TEST_F(UITest, ConstantPixelSizeAndDegenerateSettings) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->SetScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    // A zero or negative factor, or a zero reference, must not collapse the canvas.
    scaler->SetScaleFactor(0);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({0, 0});
    // A zero reference would mean dividing by zero, so the factor falls back to 1.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(UITest, SafeAreaAnchorsFollowTheScreen) {
    Screen::SetSafeArea({0, 40, 800, 520});
    RectTransform* safe = Rect("safe", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe->gameObject()->AddComponent<SafeArea>();
    world.Step(0.016f);
    Vector3 c[4];
    safe->GetWorldCorners(c);
    EXPECT_NEAR(c[0].y, 40, 1e-3f);
    EXPECT_NEAR(c[2].y, 560, 1e-3f);
    // Puts the safe area back to the whole screen, because it is set through Screen and not on
    // this test's world.
    Screen::SetSafeArea({0, 0, 800, 600});
}
