/*
 * Checks the mesh an Image builds, without drawing it. Partly filled images are judged by the area
 * and centre of mass of their quads, so a test does not depend on how the shape is cut into quads.
 * A table gives the fill settings with the expected share of the area and the side its centre lies
 * on. A second test covers the aspect ratio and what happens when a sprite cannot be found.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestWorld.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Area and centroid of the mesh (quads as polygons, the shoelace formula).
struct Coverage {
    float area = 0;
    Vector2 centroid;
};

// Adds up the signed areas of the quads edge by edge. A quad with two equal corners still works as
// a triangle, because the edge between them adds zero. The quads of one mesh must all wind the
// same way, or their areas would cancel out.
Coverage Measure(const UIMesh& mesh) {
    Coverage c;
    float cx = 0, cy = 0;
    for (auto& q : mesh.quads) {
        for (int i = 0; i < 4; ++i) {
            Vector2 a = q.position[i], b = q.position[(i + 1) % 4];
            float cross = a.x * b.y - b.x * a.y;
            c.area += cross * 0.5f;
            cx += (a.x + b.x) * cross / 6.0f;
            cy += (a.y + b.y) * cross / 6.0f;
        }
    }
    // Sweeps in either direction count alike.
    float a = c.area;
    // The sums and the area carry the same sign, so it drops out of the division; the area must
    // therefore be made positive only afterwards. An empty mesh skips the division by zero.
    if (std::fabs(a) > 1e-6f) c.centroid = {cx / a, cy / a};
    c.area = std::fabs(a);
    return c;
}

// Fill settings with the result they should give. The share of the area is relative to the full
// rectangle, and the centre is measured from its middle.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Vector2 centroidSign;  // expected sign of the centroid's x and y (0: on the axis)
};

// The radial cuts all fall on multiples of 45 degrees, where a square's share of the angle equals
// its share of the area. An eighth clockwise from the top is the triangle (0, 0), (0, 50), (50,
// 50) with area 1250. A sixteenth would not match: it covers about 518 and not 625.
const FillCase kFillCases[] = {
    {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-1, 0}},
    {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {1, 0}},
    {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 1}},
    {"radial360 half, clockwise from the bottom: left half",
     Image::FillMethod::Radial360,
     0,
     true,
     0.5f,
     0.5f,
     {-1, 0}},
    {"radial360 half, counter-clockwise from the bottom: right half",
     Image::FillMethod::Radial360,
     0,
     false,
     0.5f,
     0.5f,
     {1, 0}},
    {"radial360 an eighth from the top, clockwise", Image::FillMethod::Radial360, 2, true, 0.125f, 0.125f, {1, 1}},
    {"radial360 three quarters", Image::FillMethod::Radial360, 0, true, 0.75f, 0.75f, {-1, 1}},
    {"radial360 seven eighths", Image::FillMethod::Radial360, 0, true, 0.875f, 0.875f, {-1, 1}},
    {"radial90 half from the bottom-left corner", Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-1, 1}},
    {"radial180 half from the bottom edge", Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-1, 0}},
    {"empty", Image::FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
};

}  // namespace

TEST_F(UITest, FillAmountGeometry) {
    RectTransform* rt = Rect("timer", root, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        UIMesh mesh;
        image->PopulateMesh(mesh);
        Coverage cov = Measure(mesh);
        EXPECT_NEAR(cov.area, c.areaFraction * 100 * 100, 1.0f);
        for (int axis = 0; axis < 2; ++axis) {
            float v = cov.centroid[axis];
            if (c.centroidSign[axis] > 0) {
                // The limit has to stay small. Seven eighths of the square have their centre at
                // about (-2.4, 4.8), quite close to the middle.
                EXPECT_GT(v, 1.0f);
            } else if (c.centroidSign[axis] < 0) {
                EXPECT_LT(v, -1.0f);
            } else {
                EXPECT_NEAR(v, 0.0f, 2.0f);
            }
        }
        // Texture coordinates follow the positions over the full rectangle.
        for (auto& q : mesh.quads)
            for (int i = 0; i < 4; ++i) {
                // The rectangle runs from -50 to 50, so adding 50 and dividing by 100 gives 0 to
                // 1. A partial fill must cut the picture and not squeeze it into the filled part.
                EXPECT_NEAR(q.uv[i].x, (q.position[i].x + 50) / 100, 1e-4f);
                EXPECT_NEAR(q.uv[i].y, (q.position[i].y + 50) / 100, 1e-4f);
            }
    }
}

TEST_F(UITest, PreserveAspectAndMissingSprites) {
    RectTransform* rt = Rect("icon", root, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(Sprite::Create(50, 50, std::vector<uint8_t>(50 * 50 * 4, 255), "square"));
    image->SetPreserveAspect(true);
    UIMesh mesh;
    image->PopulateMesh(mesh);
    ASSERT_EQ(mesh.quads.size(), 1u);
    // A square sprite in a 200 by 100 rectangle is limited by the height, so it becomes 100 by 100
    // and stays centred.
    EXPECT_NEAR(mesh.quads[0].position[0].x, -50, 1e-3f);
    EXPECT_NEAR(mesh.quads[0].position[2].x, 50, 1e-3f);
    EXPECT_NE(mesh.quads[0].texture, 0);

    // Capturing starts before the sprite is set, so the error is caught whether it is raised by
    // the setter or while the mesh is built.
    LogCapture log;
    image->SetSprite("Sprites/DoesNotExist");
    mesh.Clear();
    image->PopulateMesh(mesh);
    ASSERT_EQ(mesh.quads.size(), 1u);
    EXPECT_EQ(mesh.quads[0].texture, 0);  // drawn plain white
    EXPECT_TRUE(log.Contains("Sprites/DoesNotExist"));
    mesh.Clear();
    image->PopulateMesh(mesh);
    EXPECT_EQ(log.Count(LogType::Error), 1);  // reported once, not every frame
}
