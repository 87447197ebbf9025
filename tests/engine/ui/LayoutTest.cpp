/*
 * Runs the layout groups and the size fitter on small trees and compares the resulting rectangles
 * with sums worked out by hand. A test builds a panel and its children, steps the world once so
 * that layout runs, and then reads sizes or screen corners. ForceUpdateCanvases is the other way
 * to get there, without a frame. The last test goes on changing one tree over several frames to
 * show that no outdated layout is kept.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UITestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Lower-left and upper-right corners on screen.
std::pair<Vector2, Vector2> Box(RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

}  // namespace

class LayoutTest : public UITest {
protected:
    // Placing the centre at half the size puts the lower left corner at the screen's origin, so
    // screen coordinates can be read as panel coordinates.
    RectTransform* Panel(Vector2 size) { return Rect("panel", root, {0, 0}, {0, 0}, size * 0.5f, size); }
    // The child starts at 10 by 10, a size that none of the groups here would give it, so a child
    // left out of the layout is easy to tell. A flexible width of -1 leaves that value unset.
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH, float flexW = -1) {
        RectTransform* rt = Rect(name, parent, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(prefW);
        e->SetPreferredHeight(prefH);
        e->SetFlexibleWidth(flexW);
        return rt;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTop) {
    RectTransform* panel = Panel({200, 400});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({5, 5, 10, 10});
    group->SetSpacing(10);
    // Without this the spare height would be shared out among the children, and they would not
    // keep their preferred heights.
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(panel, "a", 50, 50);
    RectTransform* b = Child(panel, "b", 50, 100);
    RectTransform* c = Child(panel, "c", 50, 50);
    // An inactive child must take neither room nor spacing, and neither must the ignored one
    // below.
    Child(panel, "hidden", 50, 50)->gameObject()->SetActive(false);
    RectTransform* ignored = Child(panel, "ignored", 50, 50);
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    world.Step(0.016f);

    // Full width (expand), preferred heights, from the top padding down.
    EXPECT_EQ(Box(a).first, Vector2(5, 340));
    EXPECT_EQ(Box(a).second, Vector2(195, 390));
    EXPECT_EQ(Box(b).first, Vector2(5, 230));
    EXPECT_EQ(Box(c).first, Vector2(5, 170));
    EXPECT_NEAR(group->preferredHeight(), 10 + 50 + 10 + 100 + 10 + 50 + 10, 1e-3f);
    // The ignored child keeps the size it was created with.
    EXPECT_EQ(ignored->rect().size(), Vector2(10, 10));

    // Lower-centre alignment moves the whole stack down.
    group->SetChildAlignment(TextAnchor::LowerCenter);
    world.Step(0.016f);
    // The bottom padding still applies, so the last child ends at 10 and not at 0.
    EXPECT_NEAR(Box(c).first.y, 10, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthByFlexibility) {
    RectTransform* panel = Panel({400, 100});
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(20);
    group->SetChildForceExpandWidth(false);
    RectTransform* fixed = Child(panel, "fixed", 100, 40);
    RectTransform* grow = Child(panel, "grow", 50, 40, 1);
    RectTransform* grow2 = Child(panel, "grow2", 50, 40, 3);
    world.Step(0.016f);
    // 400 - 200 preferred - 40 spacing = 160 spare, shared 1:3.
    EXPECT_NEAR(fixed->rect().width, 100, 1e-3f);
    // The shares are 160 / 4 = 40 and 120, on top of 50 preferred for both. The child with no
    // flexibility keeps its 100, and the row ends exactly at 400.
    EXPECT_NEAR(grow->rect().width, 90, 1e-3f);
    EXPECT_NEAR(grow2->rect().width, 170, 1e-3f);
    EXPECT_NEAR(Box(grow2).second.x, 400, 1e-3f);
    // Heights fill the row (force expand height is on).
    EXPECT_NEAR(fixed->rect().height, 100, 1e-3f);
}

TEST_F(LayoutTest, GridWithFittedHeightListsTheDebugMenuWay) {
    // The anchors stretch the width with the screen, while the height starts at 0 and is left to
    // the fitter. The pivot on the top edge makes it grow downwards.
    RectTransform* content = Rect("Grid", root, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    grid->SetCellSize({380, 50});
    grid->SetSpacing({0, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    // The rows are created stretched over the whole grid, so their final size shows that the grid
    // replaces anchors as well as sizes.
    for (int i = 0; i < 4; ++i) rows.push_back(Rect("row", content, {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    world.Step(0.016f);
    EXPECT_NEAR(content->rect().height, 4 * 50 + 3 * 10, 1e-3f);
    // Rows hang from the top of the screen, centred, 60 units apart.
    EXPECT_EQ(Box(rows[0]).first, Vector2(210, 550));
    EXPECT_EQ(Box(rows[3]).first, Vector2(210, 370));
    EXPECT_EQ(rows[2]->rect().size(), Vector2(380, 50));

    grid->SetConstraintCount(2);
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    world.Step(0.016f);
    // Four cells in two columns need two rows and one gap. Starting at the upper right puts the
    // first cell to the right of the second.
    EXPECT_NEAR(content->rect().height, 2 * 50 + 10, 1e-3f);
    EXPECT_GT(Box(rows[0]).first.x, Box(rows[1]).first.x);
}

TEST_F(LayoutTest, ContentSizeFitterWrapsText) {
    RectTransform* label = Rect("label", root, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Coins 12345");
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    world.Step(0.016f);
    EXPECT_NEAR(label->rect().width, text->preferredWidth(), 1e-3f);
    // The width is fitted before the height matters, so the text has all the room it asks for and
    // stays on one line.
    EXPECT_NEAR(label->rect().height, Font::Get("Arial.ttf")->LineHeight(20), 1e-3f);
    // Layout is already current when LateUpdate code reads it in the frame of the change.
    text->SetText("Coins 1234567890");
    // Runs the layout at once. No frame is stepped after the text change, so the old width would
    // still be there without this call.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(label->rect().width, text->preferredWidth(), 1e-3f);
}

// Layout keeps what it learnt about a tree between frames: every change of the tree's shape or
// components must still show in the next frame's layout.
TEST_F(LayoutTest, GroupFollowsTreeChangesFromFrameToFrame) {
    RectTransform* panel = Panel({200, 400});
    RectTransform* other = Panel({200, 400});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(panel, "a", 50, 50);
    RectTransform* b = Child(panel, "b", 50, 100);
    // Still null here and filled in by the second step. The steps capture it by reference, so
    // later ones see the child that was added.
    RectTransform* c = nullptr;
    // One change to the tree and what the next frame must show. The steps build on each other, so
    // their order cannot be changed and each expected value depends on those before it.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    auto bottom = [](RectTransform* rt) { return Box(rt).first.y; };
    const Step steps[] = {
        {"first layout", [] {},
         [&] {
             // With no padding or spacing the positions are plain sums from the top: 400 - 50 =
             // 350, then 350 - 100 = 250. The child added next ends at 250 - 30 = 220.
             EXPECT_NEAR(bottom(a), 350, 1e-3f);
             EXPECT_NEAR(bottom(b), 250, 1e-3f);
         }},
        {"child added", [&] { c = Child(panel, "c", 50, 30); }, [&] { EXPECT_NEAR(bottom(c), 220, 1e-3f); }},
        {"child moved first", [&] { c->transform()->SetAsFirstSibling(); },
         [&] {
             // Now first in line, the 30 high child ends at 370 and pushes the others down by 30
             // each.
             EXPECT_NEAR(bottom(c), 370, 1e-3f);
             EXPECT_NEAR(bottom(a), 320, 1e-3f);
             EXPECT_NEAR(bottom(b), 220, 1e-3f);
         }},
        {"layout element replaced",
         [&] {
             // The old element goes and a new one arrives within the same frame, so the number of
             // components is the same as before. Only a layout that looks at the new element finds
             // the height of 80.
             a->gameObject()->RemoveComponent(a->gameObject()->GetComponent<LayoutElement>());
             a->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(80);
         },
         [&] {
             // 370 - 80 = 290, and the child below follows to 290 - 100 = 190.
             EXPECT_NEAR(bottom(a), 290, 1e-3f);
             EXPECT_NEAR(bottom(b), 190, 1e-3f);
         }},
        {"child moved to another panel", [&] { b->transform()->SetParent(other->transform(), false); },
         [&] { EXPECT_NEAR(group->preferredHeight(), 30 + 80, 1e-3f); }},
        {"child switched off", [&] { a->gameObject()->SetActive(false); },
         [&] { EXPECT_NEAR(group->preferredHeight(), 30, 1e-3f); }},
        {"child switched on", [&] { a->gameObject()->SetActive(true); }, [&] { EXPECT_NEAR(bottom(a), 290, 1e-3f); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // Exactly one frame lies between change and check, so a change picked up a frame late
        // fails the test.
        world.Step(0.016f);
        s.check();
    }
}
