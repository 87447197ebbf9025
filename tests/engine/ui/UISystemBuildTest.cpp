/*
 * Builds the draw list from small canvas trees and checks its order, colours, batching and
 * clipping. Each test sets up elements, calls UISystem::Build and reads the shared list member,
 * where a quad takes four vertices and six indices. Later calls in a test reuse that list, and the
 * expected counts hold only because Build replaces the earlier contents. Colours serve as labels
 * that show which element produced which quad.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

class BuildTest : public UITest {
protected:
    // Anchors at the parent's lower-left corner and the default centred pivot make pos the centre
    // of the box, measured from that corner.
    Image* Box(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size, Color color) {
        RectTransform* rt = Rect(name, parent, {0, 0}, {0, 0}, pos, size);
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }
    // Colour of the first vertex of each quad, in drawing order.
    std::vector<Color> QuadColors() {
        std::vector<Color> out;
        // Stepping by four relies on the list holding nothing but quads.
        for (size_t i = 0; i < list.vertices.size(); i += 4) out.push_back(list.vertices[i].color);
        return out;
    }
    UIDrawList list;
};

TEST_F(BuildTest, CanvasesDrawBySortingOrderThenSiblingOrder) {
    // Created before the boxes on the other canvas, yet expected last, which shows that sorting
    // order outranks creation order.
    Canvas* top = UI::CreateCanvas("Top", 5);
    Box("popup", top->rectTransform(), {400, 300}, {100, 100}, Color::blue());
    Image* a = Box("a", root, {100, 100}, {50, 50}, Color::red());
    Box("b", root, {100, 100}, {50, 50}, Color::green());
    Box("hidden", root, {100, 100}, {50, 50}, Color::white())->gameObject()->SetActive(false);
    UISystem::Build(list);
    // The extra parentheses stop the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(QuadColors(), (std::vector<Color>{Color::red(), Color::green(), Color::blue()}));
    // The box is 50 wide and centred on 100, so it runs from 75 to 125; vertices 0 and 2 are
    // opposite corners.
    EXPECT_EQ(list.vertices[0].position, Vector2(75, 75));
    EXPECT_EQ(list.vertices[2].position, Vector2(125, 125));
    // One command: same texture, no clip.
    EXPECT_EQ(list.commands.size(), 1u);
    // Three visible quads at six indices each; the inactive box adds none.
    EXPECT_EQ(list.indices.size(), 18u);

    // Both orders are flipped at once: red now follows green among its siblings, and the blue
    // canvas drops below the default one.
    a->transform()->SetAsLastSibling();
    top->SetSortingOrder(-1);
    UISystem::Build(list);
    EXPECT_EQ(QuadColors(), (std::vector<Color>{Color::blue(), Color::green(), Color::red()}));
    canvas->SetEnabled(false);
    UISystem::Build(list);
    EXPECT_EQ(QuadColors(), (std::vector<Color>{Color::blue()}));
}

TEST_F(BuildTest, NestedCanvasOverridingSortingDrawsWithItsOwnOrder) {
    RectTransform* panel = Rect("panel", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* tooltip = Box("tooltip", panel, {10, 10}, {10, 10}, Color::red());
    auto* nested = tooltip->gameObject()->AddComponent<Canvas>();
    Box("after", root, {10, 10}, {10, 10}, Color::green());
    UISystem::Build(list);
    EXPECT_EQ(QuadColors().size(), 2u);
    // Only the red channel is compared, since the group's alpha would make a match against the
    // full colour fail.
    EXPECT_EQ(QuadColors()[0].r, 1.0f);  // drawn in tree order while not overriding

    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(3);
    UISystem::Build(list);
    auto colors = QuadColors();
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], Color::green());
    EXPECT_EQ(colors[1], Color(1, 0, 0, 0.5f));  // on top, still faded by the group above it
    // Both boxes cover (10, 10), so the front hit must follow the overriding order just as drawing
    // does.
    EXPECT_EQ(EventSystem::current()->RaycastAll({10, 10}).front().gameObject.get(), tooltip->gameObject());
}

TEST_F(BuildTest, GroupAlphaMultipliesAndZeroAlphaDrawsNothing) {
    RectTransform* panel = Rect("panel", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Image* img = Box("img", panel, {100, 100}, {50, 50}, Color(1, 1, 1, 0.8f));
    RectTransform* inner = Rect("inner", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Box("deep", inner, {100, 100}, {50, 50}, Color::white());
    UISystem::Build(list);
    ASSERT_EQ(list.vertices.size(), 8u);
    // The image's own 0.8 times the group's 0.5 gives 0.4. The second quad starts at vertex 4 and
    // passes through two groups, 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(list.vertices[4].color.a, 0.25f, 1e-5f);
    group->SetAlpha(0);
    UISystem::Build(list);
    // A zero on the outer group also removes the content of the inner one, and the quads are left
    // out rather than emitted as transparent.
    EXPECT_TRUE(list.vertices.empty());
    (void)img;
}

TEST_F(BuildTest, MasksClipAndCullTheirContent) {
    RectTransform* view = Rect("view", root, {0, 0}, {0, 0}, {200, 200}, {100, 100});
    auto* mask = view->gameObject()->AddComponent<Mask>();
    view->gameObject()->AddComponent<Image>();
    Box("inside", view, {50, 50}, {60, 60}, Color::red());
    Box("outside", view, {500, 500}, {10, 10}, Color::green());
    UISystem::Build(list);
    ASSERT_EQ(list.commands.size(), 2u);  // the mask's own image unclipped, then the clipped content
    EXPECT_FALSE(list.commands[0].clip);
    EXPECT_TRUE(list.commands[1].clip);
    // The view is 100 wide and centred on 200, so the clip starts at 150. The type needs its
    // namespace because the fixture's Rect method hides it here.
    EXPECT_EQ(list.commands[1].clipRect, (engine::Rect{150, 150, 100, 100}));
    EXPECT_EQ(list.commands[1].indexCount, 6u);  // the far box is culled

    mask->SetShowMaskGraphic(false);
    UISystem::Build(list);
    // Hiding the graphic removes the mask's own quad, while the clipped content stays.
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(BuildTest, TextDrawsFromTheFontAtlasWithItsOutline) {
    RectTransform* rt = Rect("label", root, {.5f, .5f}, {.5f, .5f}, {0, 0}, {300, 60});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Hi");
    text->SetFontSize(30);
    text->SetColor(Color::white());
    auto* outline = rt->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color::black());
    outline->SetEffectDistance({2, 2});
    UISystem::Build(list);
    // The outline copies use the same atlas as the glyphs, so everything fits in one command.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].alphaTexture);
    ASSERT_NE(UITextureStore::Get(list.commands[0].texture), nullptr);
    auto colors = QuadColors();
    // Two glyphs at five quads each make ten. The outline copies come first, so the text is drawn
    // over them.
    ASSERT_EQ(colors.size(), 10u);  // four outline copies and the glyphs, per glyph
    EXPECT_EQ(colors[0], Color::black());
    EXPECT_EQ(colors[9], Color::white());
    // The glyph texels under the first glyph's centre are covered.
    UITexture* atlas = UITextureStore::Get(list.commands[0].texture);
    // Eight outline quads fill vertices 0 to 31, so 32 and 34 are opposite corners of the first
    // glyph's own quad and their mean is its centre.
    Vector2 uv = (list.vertices[32].uv + list.vertices[34].uv) * 0.5f;
    int x = static_cast<int>(uv.x * atlas->width), y = static_cast<int>(uv.y * atlas->height);
    // Alpha, the fourth byte of each texel, is summed over a 7 by 7 block, so the check does not
    // hang on one exact texel being covered.
    int coverage = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) coverage += atlas->rgba[((y + dy) * atlas->width + x + dx) * 4 + 3];
    EXPECT_GT(coverage, 0);
}
