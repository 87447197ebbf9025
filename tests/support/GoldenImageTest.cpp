// The golden comparison's allowance: a few anti-aliased edge pixels that round differently on
// another CPU pass; a changed glyph or colour of a real label still fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "support/GoldenImage.h"

using goldentest::GoldenWindow;
using goldentest::Picture;

namespace {

// Alpha gets the same value as the colours, which does not matter to Compare.
Picture Flat(int w, int h, uint8_t value) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<size_t>(w) * h * 4, value);
    return p;
}

// `count` pixels spread over the picture, one channel moved by `by`.
Picture Moved(Picture p, int count, int by) {
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with the 3072 pixels of a 64x48 picture, so up to 3072 moves hit
        // distinct pixels: i = 1 lands on pixel 1775. The + 1 picks green.
        size_t at = (static_cast<size_t>(i) * 7919 % (p.rgba.size() / 4)) * 4 + 1;
        // The sum is computed as int and clamped, so a large move stops at 0 or 255 and cannot
        // wrap round to a small difference.
        p.rgba[at] = static_cast<uint8_t>(std::clamp(p.rgba[at] + by, 0, 255));
    }
    return p;
}

}  // namespace

TEST(GoldenAllowanceTest, AFewEdgePixelsPassAndAnythingMoreFails) {
    constexpr int N = GoldenWindow::OUTLIER_PIXELS;
    constexpr int T = GoldenWindow::TOLERANCE;
    constexpr int WIDE = GoldenWindow::OUTLIER_TOLERANCE;
    const Picture golden = Flat(64, 48, 120);
    struct Case {
        const char* what;
        int pixels, by;
        bool ok;
    };
    // The cases sit on both sides of each limit. In a flat golden all neighbours are 120, so a
    // pixel moved by 49 to 169 finds no match beside it and fails alone, while 17 pixels moved by
    // 7 fail on their number only.
    const Case cases[] = {
        {"identical", 0, 0, true},
        {"every pixel within the tolerance", 64 * 48, T, true},
        {"six glyph-edge pixels 39 off, as on arm64", 6, 39, true},
        {"the most outliers at the wider bound", N, WIDE, true},
        {"one outlier too many", N + 1, T + 1, false},
        {"one pixel beyond the wider bound", 1, WIDE + 1, false},
        {"a whole colour moved by the tolerance and one", 64 * 48, T + 1, false},
    };
    for (const Case& c : cases) {
        goldentest::GoldenResult r = GoldenWindow::Compare(Moved(golden, c.pixels, c.by), golden, "allowance");
        EXPECT_EQ(r.ok, c.ok) << c.what << ": " << r.message;
    }
    // A hard edge (the debug menu's panel on arm64) one pixel over along a short stretch passes;
    // along a long one, or with a colour found nowhere beside it, it fails.
    Picture panel = Flat(64, 48, 186);
    // Green is 100 in columns 0 to 31 and 186 from column 32 on, which makes one vertical edge.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x) panel.rgba[(y * 64 + x) * 4 + 1] = 100;
    // Recolours column 31, the last one of the panel. With 186 each pixel is 86 off, beyond the
    // wider bound, but column 32 of the golden has that colour, so 11 rows pass and 17 exceed the
    // count. With 255 the closest neighbour is still 69 away.
    auto edgeMoved = [&](int rows, uint8_t colour) {
        Picture p = panel;
        for (int y = 0; y < rows; ++y) p.rgba[(y * 64 + 31) * 4 + 1] = colour;
        return GoldenWindow::Compare(p, panel, "allowance");
    };
    EXPECT_TRUE(edgeMoved(11, 186).ok) << edgeMoved(11, 186).message;
    EXPECT_FALSE(edgeMoved(N + 1, 186).ok) << "a long edge moved";
    EXPECT_FALSE(edgeMoved(11, 255).ok) << "a colour that is nowhere beside it";

    // 48x64 has as many bytes as 64x48, so only the comparison of width and height can tell them
    // apart.
    Picture other = Flat(48, 64, 120);
    EXPECT_FALSE(GoldenWindow::Compare(other, golden, "allowance").ok) << "a different size never passes";
}

class GoldenAllowanceLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp with label still null; GoogleTest then leaves out the test
        // body but still calls TearDown, where Close finds nothing open.
        if (!window.Open(320, 120))
            GTEST_SKIP() << "No OpenGL ES 3.0 context can be made on this machine; golden pictures skipped";
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        // Red 0.56 * 255 is about 143, the sky value that the search for edge pixels in the test
        // below depends on.
        camera->SetBackgroundColor({0.56f, 0.83f, 1.0f, 1.0f});
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas", 0);
        engine::RectTransform* rect = engine::UI::CreateRect("Label", canvas->GetComponent<engine::RectTransform>(),
                                                             {0, 0}, {1, 1}, {0, 0}, {0, 0});
        label = rect->gameObject()->AddComponent<engine::Text>();
        label->SetFontSize(48);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        label->SetColor({1, 1, 1, 1});
        label->SetText("NO THANKS");
    }
    void TearDown() override { window.Close(); }

    // Two steps per shot give a label changed just before one whole frame ahead of the one that is
    // captured.
    Picture Shoot() { return window.Shoot(world, 2); }

    engine::World world;
    GoldenWindow window;
    engine::Text* label = nullptr;
};

TEST_F(GoldenAllowanceLabelTest, AChangedGlyphOrColourOfARealLabelFails) {
    const Picture golden = Shoot();
    // Must stop the test: two empty pictures have equal sizes and no differing pixels, so Compare
    // would pass them.
    ASSERT_FALSE(golden.rgba.empty());
    EXPECT_TRUE(GoldenWindow::Compare(Shoot(), golden, "label").ok) << "the same label draws the same";

    // The arm64 case: a few pixels on the glyphs' anti-aliased edges (neither sky nor white) off by 39.
    Picture edges = golden;
    int moved = 0, seen = 0;
    for (size_t i = 0; i < edges.rgba.size() && moved < 6; i += 4) {
        const int red = edges.rgba[i];  // sky 143, glyphs 255
        // seen advances only on edge pixels, so every tenth of them is taken and six moves need at
        // least 51. Red above 160 also keeps red - 39 from going below zero.
        if (red > 160 && red < 240 && seen++ % 10 == 0) {
            edges.rgba[i] = static_cast<uint8_t>(red - 39);
            ++moved;
        }
    }
    ASSERT_EQ(moved, 6) << "the label has anti-aliased edges";
    EXPECT_TRUE(GoldenWindow::Compare(edges, golden, "label").ok);

    label->SetText("NO THANKZ");
    goldentest::GoldenResult glyph = GoldenWindow::Compare(Shoot(), golden, "label");
    EXPECT_FALSE(glyph.ok) << "one glyph changed";

    // Puts the first text back so that the colour is the only change from the golden.
    label->SetText("NO THANKS");
    // Blue drops from 255 to about 204, some 51 levels and so past the wider bound of 48, over far
    // more than 16 pixels.
    label->SetColor({1, 1, 0.8f, 1});
    goldentest::GoldenResult colour = GoldenWindow::Compare(Shoot(), golden, "label");
    EXPECT_FALSE(colour.ok) << "the label's blue fell by a fifth";
}
