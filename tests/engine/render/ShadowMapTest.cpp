// The light volumes fitted around slices of the view: every point of a slice must land in its map.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowMap.h"

using namespace engine;

namespace {

// Each case builds its own camera at one fixed position. CascadeEnds divides the first 40 units of
// depth, FitSlice fits a volume to each part, and the eight corners of that part are projected
// through the fit. A slice is the convex hull of its corners, so when they lie inside the clip
// cube, the points between them do too.
TEST(ShadowMapTest, EachCascadeHoldsItsWholeSliceOfTheView) {
    World world;
    Screen::SetSize(1280, 720);
    struct Case {
        Vector3 cameraEuler;
        Vector3 lightDirection;
        int cascades;
    };
    const Case cases[] = {
        {{10, 0, 0}, {0, -1, 0.5f}, 1},
        {{30, 45, 0}, {0.3f, -1, 0.2f}, 2},
        {{-5, 200, 10}, {0, -1, 0}, 4},  // light straight down
        {{80, 0, 0}, {1, -0.2f, 0}, 4},  // low sun, camera looking down
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({3, 8, -5});
        go->transform()->SetEulerAngles(c.cameraEuler);
        Camera* cam = go->AddComponent<Camera>();
        float ends[4];
        ShadowMap::CascadeEnds(c.cascades, 40.0f, ends);
        // The last cascade must reach the full distance asked for, so no depth before 40 is left
        // without a map.
        EXPECT_FLOAT_EQ(ends[c.cascades - 1], 40.0f);
        float start = 0.0f;
        for (int i = 0; i < c.cascades; ++i) {
            // An empty or reversed slice would make the fit below meaningless, so the test stops
            // here instead of going on.
            ASSERT_GT(ends[i], start);
            ShadowMap::Fit fit = ShadowMap::FitSlice(*cam, c.lightDirection, start, ends[i], 3.0f, 1024);
            // The first slice starts at 0, which is nearer than the camera can see, so its corners
            // are taken at the near plane. A later slice uses its own start once that lies beyond
            // the near plane.
            float n = Mathf::Max(start, cam->effectiveNear());
            for (float z : {n, ends[i]})
                for (float vx : {0.0f, 1.0f})
                    for (float vy : {0.0f, 1.0f}) {
                        Vector3 corner = cam->ViewportToWorldPoint({vx, vy, z});
                        Vector3 clip = fit.viewProjection.MultiplyPoint(corner);
                        EXPECT_LE(Mathf::Abs(clip.x), 1.0f) << "cascade " << i;
                        EXPECT_LE(Mathf::Abs(clip.y), 1.0f) << "cascade " << i;
                        EXPECT_LE(Mathf::Abs(clip.z), 1.0f) << "cascade " << i;
                        // A caster up to nearOffset beyond the slice towards the light still fits.
                        Vector3 caster = corner - c.lightDirection.normalized() * 2.9f;
                        // Clip z of -1 is the side facing the light. The fit was given an offset
                        // of 3, so a caster 2.9 away is just inside and leaves a little room for
                        // rounding.
                        EXPECT_GE(fit.viewProjection.MultiplyPoint(caster).z, -1.0f) << "cascade " << i;
                    }
            start = ends[i];
        }
        Object::DestroyImmediate(go);
    }
}

TEST(ShadowMapTest, NearCascadesAreSmallerSoTheyGetSharperShadows) {
    World world;
    Screen::SetSize(1280, 720);
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    float ends[4];
    ShadowMap::CascadeEnds(4, 100.0f, ends);
    float previous = 0.0f, start = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Camera, light and the other arguments stay the same from call to call, so a change in
        // radius comes from the slice alone.
        float r = ShadowMap::FitSlice(*cam, {0, -1, 0.3f}, start, ends[i], 0.0f, 1024).radius;
        EXPECT_GT(r, previous);
        previous = r;
        start = ends[i];
    }
    EXPECT_LT(ShadowMap::FitSlice(*cam, {0, -1, 0.3f}, 0, ends[0], 0, 1024).radius,
              ShadowMap::FitToCamera(*cam, {0, -1, 0.3f}, 100.0f, 0, 1024).radius / 5.0f);
}

}  // namespace
