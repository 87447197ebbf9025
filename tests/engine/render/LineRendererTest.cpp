// The ribbon a line renderer draws: width curve, colours, loop and facing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {

// The line belongs to its game object, so a World must exist before the call and the pointer is
// only borrowed.
LineRenderer* MakeLine(std::vector<Vector3> points) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions(std::move(points));
    return line;
}

// Each point of the line yields two neighbouring vertices, one on either side, so point 1 uses
// vertices 2 and 3 and their distance is the ribbon's width there.
float WidthAt(const std::vector<LineVertex>& v, size_t point) {
    return Vector3::Distance(v[point * 2].position, v[point * 2 + 1].position);
}

TEST(LineRendererTest, WidthCurveAndColoursFollowTheLengthOfTheLine) {
    World world;
    // The middle point sits at a quarter of the length.
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    // At a quarter of the length the width is 0.2 + 0.25 * (1.0 - 0.2) = 0.4. Spacing by point
    // number instead would put the middle point at one half and give 0.6.
    line->SetWidthCurve({{0.0f, 0.2f}, {1.0f, 1.0f}});
    line->SetWidthMultiplier(1.0f);
    line->SetStartColor(Color::black());
    line->SetEndColor(Color::white());
    std::vector<LineVertex> v;
    std::vector<uint32_t> idx;
    // The first argument is the viewer's position, which the ribbon turns to face.
    line->BuildGeometry({2, 0, -10}, v, idx);
    // Three points give 3 * 2 vertices, and two segments give 2 * 6 indices.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(idx.size(), 12u);
    EXPECT_NEAR(WidthAt(v, 0), 0.2f, 1e-5f);
    EXPECT_NEAR(WidthAt(v, 1), 0.4f, 1e-5f);
    EXPECT_NEAR(WidthAt(v, 2), 1.0f, 1e-5f);
    // Vertex 2 is the first of the middle point's pair: a quarter of the way from black to white.
    EXPECT_NEAR(v[2].color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(v[5].color.r, 1.0f, 1e-5f);
    // Seen from -Z the ribbon spreads along Y, across the view.
    EXPECT_NEAR(Mathf::Abs(v[0].position.y - v[1].position.y), 0.2f, 1e-5f);
    EXPECT_NEAR(v[0].position.z, 0.0f, 1e-5f);

    EXPECT_NEAR(line->EvaluateWidth(-1.0f), 0.2f, 1e-6f) << "clamped before the first key";
    EXPECT_NEAR(line->EvaluateWidth(2.0f), 1.0f, 1e-6f) << "clamped after the last key";
}

TEST(LineRendererTest, MaterialColourTintsTheLine) {
    World world;
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line->material()->SetColor({1, 0.5f, 0, 1});
    std::vector<LineVertex> v;
    std::vector<uint32_t> idx;
    line->BuildGeometry({0, 0, -10}, v, idx);
    ASSERT_FALSE(v.empty());
    // The start and end colours are left alone, so this also relies on their default being white.
    EXPECT_EQ(v[0].color, Color(1, 0.5f, 0, 1));
}

TEST(LineRendererTest, LoopClosesBackToTheFirstPoint) {
    World world;
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    std::vector<LineVertex> v;
    std::vector<uint32_t> idx;
    line->BuildGeometry({0.5f, 0.5f, -10}, v, idx);
    EXPECT_EQ(idx.size(), 3u * 6u);
    line->SetLoop(true);
    // The same vectors are passed again, so a build must replace their contents: appending would
    // leave 18 + 24 indices.
    line->BuildGeometry({0.5f, 0.5f, -10}, v, idx);
    EXPECT_EQ(idx.size(), 4u * 6u);
    // The closing point repeats the first, and both meet along the same mitre.
    EXPECT_EQ(v[8].position, v[0].position);
    // Vertices 8 and 9 are the pair of a fifth point, added after the four given ones.
    EXPECT_EQ(v[9].position, v[1].position);
}

TEST(LineRendererTest, LocalPointsMoveWithTheTransformAndShortLinesDrawNothing) {
    World world;
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line->transform()->SetPosition({0, 0, 5});
    line->SetUseWorldSpace(false);
    std::vector<LineVertex> v;
    std::vector<uint32_t> idx;
    line->BuildGeometry({0, 0, -10}, v, idx);
    ASSERT_EQ(v.size(), 4u);
    // Local z = 0 plus the transform's z = 5; the bounds have to move by the same amount.
    EXPECT_NEAR(v[0].position.z, 5.0f, 1e-5f);
    EXPECT_NEAR(line->bounds().center.z, 5.0f, 1e-5f);

    line->SetPositionCount(1);
    // One point makes no segment. The vectors still hold the previous ribbon, so the build has to
    // empty them rather than return early.
    line->BuildGeometry({0, 0, -10}, v, idx);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(idx.empty());
    line->SetPosition(7, {1, 1, 1});  // out of range: ignored
    EXPECT_EQ(line->GetPosition(7), Vector3::zero());
}

}  // namespace
