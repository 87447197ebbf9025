/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle on screen, and
 * how writes through the plain Transform feed back into them. Elements hang under the fixture's
 * 800 by 600 root canvas, so the expected numbers can be worked out by hand in pixels, with y
 * growing upwards. Several tests read positions straight after a setter, while others call
 * world.Step first to prove that the layout pass keeps the latest write. The two visitor structs
 * at the end drive Reflect, once as a reader and once as a writer.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// One row of input and expected output. The expected values assume the parent is the fixture's 800
// by 600 root, so they must be reworked if that size changes.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 size;       // expected rect size
    Vector2 pivotAt;    // expected pivot position on screen
    Vector2 cornerMin;  // expected lower-left world corner
};

// Size is the anchor span times the parent size plus sizeDelta: the stretched row gives 800 - 20 =
// 780 by 600 - 40 = 560. The pivot lands at its own fraction of the anchor span plus
// anchoredPosition: in the last row, x is 200 + 10 = 210. The lower-left corner is the pivot point
// minus pivot times size, as in 795 - 40 = 755 for the bottom-right row.
const RectCase kRectCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {100, 50}, {400, 300}, {350, 275}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {780, 560}, {400, 300}, {10, 20}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {10, 580}, {10, 530}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 30}, {40, 30}, {795, 5}, {755, 5}},
    {"horizontal band hanging from its top",
     {0, .5f},
     {1, .5f},
     {.5f, 1},
     {0, 0},
     {0, 100},
     {800, 100},
     {400, 300},
     {0, 200}},
    {"anchor span plus offset",
     {.25f, .25f},
     {.75f, .75f},
     {0, 0},
     {10, 0},
     {0, 0},
     {400, 300},
     {210, 150},
     {210, 150}},
};

}  // namespace

TEST_F(UITest, AnchorsAndPivotsPlaceTheRectangle) {
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Rect(c.name, root, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
        EXPECT_NEAR(rt->rect().width, c.size.x, 1e-3f);
        EXPECT_NEAR(rt->rect().height, c.size.y, 1e-3f);
        Vector3 p = rt->transform()->position();
        EXPECT_NEAR(p.x, c.pivotAt.x, 1e-3f);
        EXPECT_NEAR(p.y, c.pivotAt.y, 1e-3f);
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the
        // drawn size.
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.cornerMin.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.cornerMin.y, 1e-3f);
        EXPECT_NEAR(corners[2].x - corners[0].x, c.size.x, 1e-3f);
    }
}

TEST_F(UITest, OffsetsAndEdgeInsetsAgreeWithSizeAndPosition) {
    RectTransform* rt = Rect("r", root, {0, 0}, {1, 1}, {0, 0}, {-20, -40});
    // With a centred pivot, half of the (-20, -40) size delta falls on each side, which gives (10,
    // 20) at the minimum and the negated pair at the maximum.
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-10, -20));
    // Moving the minimum offset must leave the opposite edges alone, so the rectangle grows to 800
    // - 10 by 600 - 20.
    rt->SetOffsetMin({0, 0});
    EXPECT_EQ(rt->rect().size(), Vector2(790, 580));
    EXPECT_EQ(rt->offsetMax(), Vector2(-10, -20));

    // The inset is measured inwards from the named edge: the right side lands at 800 - 30 = 770
    // and the left at 770 - 100 = 670. The Top call sets the other axis and must not disturb this
    // one.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 30, 100);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 770, 1e-3f);
    EXPECT_NEAR(c[2].y, 590, 1e-3f);
    EXPECT_NEAR(c[0].x, 670, 1e-3f);

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    EXPECT_NEAR(rt->rect().width, 250, 1e-3f);
}

TEST_F(UITest, ResizingAParentMovesAnchoredChildren) {
    RectTransform* panel = Rect("panel", root, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200});
    RectTransform* corner = Rect("corner", panel, {1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1});
    RectTransform* fill = Rect("fill", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The panel stays centred on (400, 300), so its upper-right corner moves to (600, 350) and the
    // child held 10 units inside it to (590, 340). No Step is run, so the children must be current
    // as soon as they are read.
    panel->SetSizeDelta({400, 100});
    EXPECT_EQ(Vector2(corner->transform()->position()), Vector2(590, 340));
    EXPECT_EQ(fill->rect().size(), Vector2(400, 100));
}

TEST_F(UITest, SettingTheTransformPositionPlacesThePivotAtThatPixel) {
    // A child of a child, anchored away from its parent's pivot, with a pivot off centre.
    RectTransform* panel = Rect("panel", root, {0, 1}, {0, 1}, {150, -100}, {300, 200});
    RectTransform* item = Rect("item", panel, {1, 0}, {1, 0}, {0, 0}, {40, 20}, {0.25f, 0.5f});
    item->transform()->SetPosition({123, 456, 0});
    Vector3 c[4];
    item->GetWorldCorners(c);
    // The pivot is a quarter of the way along the 40 wide item, hence 10 pixels right of its left
    // edge, and half of its height of 20 above the bottom.
    EXPECT_NEAR(c[0].x + 40 * 0.25f, 123, 1e-3f);
    EXPECT_NEAR(c[0].y + 10, 456, 1e-3f);
    // anchoredPosition follows: the anchor reference is the panel's lower-right corner (300, 400).
    EXPECT_EQ(item->anchoredPosition(), Vector2(123 - 300, 456 - 400));

    // The layout pass keeps the element where the Transform put it.
    world.Step(0.016f);
    EXPECT_EQ(Vector2(item->transform()->position()), Vector2(123, 456));
    // And a later anchored move wins over the old Transform position.
    item->SetAnchoredPosition({0, 0});
    // A zero offset puts the pivot on the anchor reference itself, the panel's corner at (300,
    // 400).
    EXPECT_EQ(Vector2(item->transform()->position()), Vector2(300, 400));
}

TEST_F(UITest, ScaledCanvasMapsTransformPositionsToPixels) {
    Screen::SetSize(1600, 1200);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    // Both ratios, 1600 / 800 and 1200 / 600, are 2, so the result does not depend on how width
    // and height are weighed against each other.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(root->rect().size(), Vector2(800, 600));

    RectTransform* button = Rect("button", root, {0, 0}, {0, 0}, {50, 50}, {100, 40});
    // Anchored values are in canvas units but Transform positions are in pixels, so 50 units read
    // back as 100.
    EXPECT_EQ(Vector2(button->transform()->position()), Vector2(100, 100));
    button->transform()->SetPosition({800, 600, 0});
    EXPECT_EQ(Centre(button), Vector2(800, 600));
    Vector3 c[4];
    button->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 200, 1e-3f);
    // Scaling the Transform (a tween) scales what is drawn around the pivot.
    button->transform()->SetLocalScale({1.5f, 1.5f, 1});
    button->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 300, 1e-3f);
    EXPECT_EQ(Centre(button), Vector2(800, 600));
}

TEST_F(UITest, ReparentingKeepsLayoutOrWorldPosition) {
    RectTransform* a = Rect("a", root, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    RectTransform* b = Rect("b", root, {1, 1}, {1, 1}, {-100, -100}, {100, 100});
    RectTransform* item = Rect("item", a, {.5f, .5f}, {.5f, .5f}, {10, 0}, {10, 10});
    // Passing false keeps the anchored values, so the item moves with its new parent: b is centred
    // on (700, 500), and the offset of 10 gives (710, 500).
    item->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 0));
    EXPECT_EQ(Vector2(item->transform()->position()), Vector2(710, 500));
    // Passing true keeps the world position, so the offset is recomputed from the centre of a: 710
    // - 100 and 500 - 100.
    item->transform()->SetParent(a->transform(), true);
    EXPECT_EQ(Vector2(item->transform()->position()), Vector2(710, 500));
    EXPECT_EQ(item->anchoredPosition(), Vector2(610, 400));
}

namespace {
// Visits fields without changing them, as an inspector or an action lookup does.
struct ReadOnlyVisitor {
    int fields = 0;
    template <class F>
    void Field(const char*, F&) {
        ++fields;
    }
    template <class M>
    void Action(const char*, M) {}
};
// Writes one field, as a scene load or an animation does.
struct AnchoredWriter {
    Vector2 value;
    template <class F>
    void Field(const char* name, F& f) {
        // Field is instantiated for each reflected type, and the compile-time test drops the
        // assignment where the field is not a Vector2. The name is wrapped in std::string to
        // compare text rather than pointers.
        if constexpr (std::is_same_v<F, Vector2>)
            if (std::string(name) == "m_anchoredPosition") f = value;
    }
    template <class M>
    void Action(const char*, M) {}
};
}  // namespace

TEST_F(UITest, FieldVisitorsAndTransformMovesAgree) {
    RectTransform* rt = Rect("r", root, {0, 0}, {0, 0}, {50, 50}, {10, 10});
    ReadOnlyVisitor reader;
    rt->Reflect(reader);
    // This count must change along with the set of fields that Reflect visits.
    EXPECT_EQ(reader.fields, 5);
    // A read between a Transform move and the next layout loses nothing.
    rt->transform()->SetPosition({300, 200, 0});
    rt->Reflect(reader);
    world.Step(0.016f);
    EXPECT_EQ(Vector2(rt->transform()->position()), Vector2(300, 200));
    // A written field wins over where the Transform was.
    AnchoredWriter writer{{20, 30}};
    // Both anchors sit at the canvas origin, so the written (20, 30) is also the expected position
    // after the step.
    rt->Reflect(writer);
    world.Step(0.016f);
    EXPECT_EQ(Vector2(rt->transform()->position()), Vector2(20, 30));
}
