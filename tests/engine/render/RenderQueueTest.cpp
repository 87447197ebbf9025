// Culling and instanced batching of what a camera draws, on the CPU.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

struct Scene {
    World world;
    Camera* camera = nullptr;
    Scene() {
        // Shared materials live for the run; start each case from fresh ones.
        Material::ClearShared();
        Screen::SetSize(1280, 720);
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 5, -20});
        camera = go->AddComponent<Camera>();
    }
    MeshRenderer* Add(const char* mesh, Vector3 at, Color color) {
        GameObject* go = GameObject::Create(mesh);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->material()->SetColor(color);
        return r;
    }
    RenderQueue Build(bool shadows = false, Vector3 lightDirection = {0, -1, 0.3f}) {
        ViewSetup v = ViewSetup::FromCamera(*camera);
        if (shadows) {
            v.shadows = true;
            v.shadowViewProjection[0] = ShadowMap::FitToCamera(*camera, lightDirection, 40, 3, 1024).viewProjection;
        }
        RenderQueue q;
        q.Build(v);
        return q;
    }
};

TEST(RenderQueueTest, RepeatedMeshesOfAnyColourBecomeOneInstancedBatch) {
    Scene s;
    const Color colours[] = {Color::red(), Color::green(), Color::blue()};
    for (int i = 0; i < 300; ++i)
        s.Add("Cube", {static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20)}, colours[i % 3]);
    for (int i = 0; i < 5; ++i) s.Add("Sphere", {static_cast<float>(i), 3, 0}, Color::white());
    RenderQueue q = s.Build();
    ASSERT_EQ(q.opaqueBatches().size(), 2u);
    int cubes = 0, spheres = 0;
    for (const DrawBatch& b : q.opaqueBatches()) {
        if (b.mesh == MeshLibrary::Get("Cube").get()) cubes = static_cast<int>(b.instanceCount);
        if (b.mesh == MeshLibrary::Get("Sphere").get()) spheres = static_cast<int>(b.instanceCount);
    }
    EXPECT_EQ(cubes, 300);
    EXPECT_EQ(spheres, 5);
    // Colour travels with each instance (equally far ones keep the order they were added in).
    const DrawBatch& cubeBatch =
        q.opaqueBatches()[0].mesh == MeshLibrary::Get("Cube").get() ? q.opaqueBatches()[0] : q.opaqueBatches()[1];
    EXPECT_EQ(q.instances()[cubeBatch.firstInstance + 1].color, Color::green());
    EXPECT_EQ(q.instances()[cubeBatch.firstInstance + 2].color, Color::blue());
    EXPECT_TRUE(q.transparentBatches().empty());
}

TEST(RenderQueueTest, OnlyWhatTheCameraCanSeeIsQueued) {
    Scene s;
    MeshRenderer* visible = s.Add("Cube", {0, 5, 0}, Color::white());
    s.Add("Cube", {0, 5, -40}, Color::white());   // behind the camera
    s.Add("Cube", {500, 5, 0}, Color::white());   // far off to the side
    s.Add("Cube", {0, 5, 2000}, Color::white());  // beyond the far plane
    s.Add("Cube", {1, 5, 0}, Color::white())->SetEnabled(false);
    s.Add("Cube", {2, 5, 0}, Color::white())->gameObject()->SetActive(false);
    MeshRenderer* layered = s.Add("Cube", {3, 5, 0}, Color::white());
    layered->gameObject()->SetLayer(8);
    // A mesh name that is no model logs when it is looked up and leaves nothing to draw.
    LogCapture log;
    s.Add("Models/None", {0, 5, 0}, Color::white());
    s.camera->SetCullingMask(~(1 << 8));
    RenderQueue q = s.Build();
    EXPECT_TRUE(log.Contains("'Models/None' is neither a primitive nor a model file"));
    ASSERT_EQ(q.visibleRenderers().size(), 1u);
    EXPECT_EQ(q.visibleRenderers()[0], visible);
    s.camera->SetCullingMask(-1);
    EXPECT_EQ(s.Build().visibleRenderers().size(), 2u);
}

// Opaque batches go near to far by their nearest instance, whatever their meshes' order, so the
// depth test spares the shading of what the first ones hide.
TEST(RenderQueueTest, OpaqueBatchesDrawNearToFar) {
    struct Case {
        const char* meshes[3];  // added in this order, at z = 30, 10, 50
        const char* drawn[3];   // expected order of the batches
    };
    const Case cases[] = {
        {{"Plane", "Cube", "Sphere"}, {"Cube", "Plane", "Sphere"}},
        {{"Sphere", "Plane", "Cube"}, {"Plane", "Sphere", "Cube"}},
    };
    for (const Case& c : cases) {
        Scene s;
        const float z[] = {30, 10, 50};
        for (int i = 0; i < 3; ++i) s.Add(c.meshes[i], {0, 0, z[i]}, Color::white());
        s.Add(c.meshes[2], {2, 0, 60}, Color::white());
        RenderQueue q = s.Build();
        ASSERT_EQ(q.opaqueBatches().size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(q.opaqueBatches()[i].mesh, MeshLibrary::Get(c.drawn[i]).get()) << c.meshes[0] << " " << i;
    }
}

TEST(RenderQueueTest, SeeThroughSurfacesDrawFarToNear) {
    Scene s;
    s.Add("Cube", {0, 5, 10}, {1, 0, 0, 0.5f});
    s.Add("Cube", {0, 5, 30}, {0, 0, 1, 0.5f});
    s.Add("Sphere", {0, 5, 20}, {0, 1, 0, 0.5f});
    s.Add("Sphere", {0, 5, 40}, {1, 1, 0, 0.5f});
    s.Add("Cube", {0, 5, 25}, {1, 1, 1, 1});
    RenderQueue q = s.Build();
    ASSERT_EQ(q.opaqueBatches().size(), 1u);
    // Far to near: sphere 40, cube 30, sphere 20, cube 10; only neighbours with one mesh could merge.
    ASSERT_EQ(q.transparentBatches().size(), 4u);
    const Color order[] = {{1, 1, 0, 0.5f}, {0, 0, 1, 0.5f}, {0, 1, 0, 0.5f}, {1, 0, 0, 0.5f}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q.instances()[q.transparentBatches()[i].firstInstance].color, order[i]) << i;
}

TEST(RenderQueueTest, ShadowCastersIncludeUnseenObjectsBetweenTheLightAndTheView) {
    Scene s;
    s.Add("Cube", {0, 5, 0}, Color::white());
    // Above and behind the camera: not seen, but its shadow falls into view.
    MeshRenderer* overhead = s.Add("Cube", {0, 30, -22}, Color::white());
    s.Add("Cube", {2, 5, 0}, Color::white())->SetCastShadows(false);
    SpriteRenderer* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->transform()->SetPosition({-2, 5, 0});
    RenderQueue q = s.Build(true, {0, -1, 0.5f});
    EXPECT_EQ(q.visibleRenderers().size(), 3u);
    EXPECT_EQ(std::count(q.visibleRenderers().begin(), q.visibleRenderers().end(), overhead), 0);
    ASSERT_EQ(q.shadowBatches().size(), 1u);
    EXPECT_EQ(q.shadowBatches()[0].instanceCount, 2u) << "the seen cube and the one overhead";
    EXPECT_TRUE(s.Build(false).shadowBatches().empty());
}

// With cascades, each one draws only the casters inside its own light volume.
TEST(RenderQueueTest, EachCascadeGathersOnlyTheCastersInItsVolume) {
    Scene s;
    s.Add("Cube", {0, 5, -17}, Color::white());  // 3 units ahead of the camera
    s.Add("Cube", {0, 5, 15}, Color::white());   // 35 units ahead
    Vector3 light{0, -1, 0.3f};
    float ends[4];
    ShadowMap::CascadeEnds(4, 40.0f, ends);
    ViewSetup v = ViewSetup::FromCamera(*s.camera);
    v.shadows = true;
    v.shadowCascades = 4;
    for (int i = 0; i < 4; ++i)
        v.shadowViewProjection[i] =
            ShadowMap::FitSlice(*s.camera, light, i == 0 ? 0.0f : ends[i - 1], ends[i], 3, 1024).viewProjection;
    RenderQueue q;
    q.Build(v);
    auto casters = [&](int cascade) {
        std::vector<float> z;
        for (const DrawBatch& b : q.shadowBatches(cascade))
            for (uint32_t k = 0; k < b.instanceCount; ++k) z.push_back(q.instances()[b.firstInstance + k].model[14]);
        return z;
    };
    EXPECT_EQ(casters(0), std::vector<float>{-17.0f}) << "the nearest cascade holds the near cube only";
    std::vector<float> last = casters(3);
    EXPECT_EQ(std::count(last.begin(), last.end(), 15.0f), 1) << "the farthest holds the far one";
    // One volume around the whole view takes both.
    s.Add("Cube", {0, 5, 100}, Color::white());  // beyond the shadow distance: no cascade's
    RenderQueue whole = s.Build(true, light);
    ASSERT_EQ(whole.shadowBatches().size(), 1u);
    EXPECT_EQ(whole.shadowBatches()[0].instanceCount, 2u);
}

// Instances that cannot show a shadow (past the shadow distance, not receiving, unlit) form
// batches of their own, drawn without the shadow code, next to their mesh's shadowed batch.
TEST(RenderQueueTest, WhatNoShadowReachesIsBatchedApart) {
    Scene s;
    s.Add("Cube", {0, 5, 0}, Color::white());                            // 20 units ahead
    s.Add("Cube", {1, 5, 0}, Color::white())->SetReceiveShadows(false);  // does not receive
    s.Add("Cube", {0, 5, 10}, Color::white());                           // 30 units: past the end
    s.Add("Cube", {0, 5, 5.4f}, Color::white());                         // its near face is at 24.9
    s.Add("Sphere", {0, 5, 2}, Color::white());
    ViewSetup v = ViewSetup::FromCamera(*s.camera);
    v.shadows = true;
    v.shadowViewProjection[0] = ShadowMap::FitToCamera(*s.camera, {0, -1, 0.3f}, 25, 3, 1024).viewProjection;
    v.shadowEnd = 25;
    RenderQueue q;
    q.Build(v);
    ASSERT_EQ(q.opaqueBatches().size(), 3u);
    const DrawBatch& near = q.opaqueBatches()[0];
    const DrawBatch& far = q.opaqueBatches()[1];
    EXPECT_EQ(near.mesh, MeshLibrary::Get("Cube").get());
    EXPECT_TRUE(near.shadowed);
    EXPECT_EQ(near.instanceCount, 2u) << "the cube 20 units ahead and the one reaching to 24.9";
    EXPECT_EQ(far.mesh, near.mesh) << "a mesh's batches stay together";
    EXPECT_FALSE(far.shadowed);
    EXPECT_EQ(far.instanceCount, 2u);
    EXPECT_TRUE(q.opaqueBatches()[2].shadowed);
    EXPECT_EQ(q.shadowBatches()[0].instanceCount, 4u) << "casting does not depend on receiving";
    v.shadows = false;
    q.Build(v);
    for (const DrawBatch& b : q.opaqueBatches()) EXPECT_FALSE(b.shadowed);
}

// Long batches across the shadow distance (a ground to the horizon) are drawn in two slices;
// props across it are drawn whole, since cutting would move their outlines by a rounding error.
TEST(RenderQueueTest, LongBatchesAcrossTheShadowDistanceAreMarkedForTwoSlices) {
    struct Case {
        const char* what;
        Vector3 at, scale;
        bool past;
    };
    const Case cases[] = {
        {"a ground from 10 to 50 units ahead", {0, 0, 10}, {4, 1, 4}, true},
        {"a cube across the end at 25", {0, 5, 5}, {1, 1, 1}, false},
        {"a long box wholly inside", {0, 5, 0}, {1, 1, 8}, false},
    };
    for (const Case& c : cases) {
        Scene s;
        MeshRenderer* r = s.Add(c.scale.x > 2 ? "Plane" : "Cube", c.at, Color::white());
        r->transform()->SetLocalScale(c.scale);
        ViewSetup v = ViewSetup::FromCamera(*s.camera);
        v.shadows = true;
        v.shadowViewProjection[0] = ShadowMap::FitToCamera(*s.camera, {0, -1, 0.3f}, 25, 3, 1024).viewProjection;
        v.shadowEnd = 25;
        RenderQueue q;
        q.Build(v);
        ASSERT_EQ(q.opaqueBatches().size(), 1u) << c.what;
        EXPECT_TRUE(q.opaqueBatches()[0].shadowed) << c.what;
        EXPECT_EQ(q.opaqueBatches()[0].pastShadowEnd, c.past) << c.what;
        v.shadows = false;
        q.Build(v);
        EXPECT_FALSE(q.opaqueBatches()[0].pastShadowEnd) << c.what << ", shadows off";
    }
}

TEST(RenderQueueTest, MaterialInstancesLeaveTheSharedMaterialAlone) {
    Scene s;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial()) << "same name and colour share one material";
    Material* shared = rb->sharedMaterial();
    ra->material()->SetColor(Color::red());
    EXPECT_NE(ra->sharedMaterial(), shared) << "after material() the renderer uses its own copy";
    EXPECT_EQ(ra->material(), ra->sharedMaterial());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(ra->material()->name(), "Default (Instance)");
    shared->SetColor(Color::blue());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::blue());
    EXPECT_EQ(ra->material()->color(), Color::red());
}

TEST(RenderQueueTest, AnimatedColourGoesToTheRenderersOwnMaterialOrTheSpriteColour) {
    Scene s;
    MeshRenderer* a = s.Add("Cube", {0, 5, 0}, Color::white());
    MeshRenderer* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    Material* shared = b->sharedMaterial();
    IColorTarget* target = a;
    target->SetAnimatedColor(Color::green());
    EXPECT_EQ(target->GetAnimatedColor(), Color::green());
    EXPECT_EQ(shared->color(), Color::white()) << "other renderers keep their colour";
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    static_cast<IColorTarget*>(sprite)->SetAnimatedColor({1, 0, 0, 0.5f});
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 0.5f));
}

// A view cut in two depth slices (a batch across the shadow distance): each slice clips at its
// ends, and with its depth range every point keeps its window depth and its place on screen.
TEST(RenderQueueTest, DepthSlicesKeepEveryPointWhereTheWholeViewPutsIt) {
    struct Case {
        bool orthographic;
        float sliceNear, sliceFar;  // view depths of the slice
    };
    const Case cases[] = {{false, 0.3f, 20.4f}, {false, 20.0f, 1000.0f}, {false, 5.0f, 6.0f}, {true, 2.0f, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.orthographic ? "orthographic" : "perspective") << " [" << c.sliceNear
                                        << ", " << c.sliceFar << "]");
        Scene s;
        s.camera->transform()->SetEulerAngles({17, 30, 0});
        s.camera->SetOrthographic(c.orthographic);
        ViewSetup v = ViewSetup::FromCamera(*s.camera);
        EXPECT_NEAR(v.WindowDepth(s.camera->nearClipPlane()), 0.0f, 1e-5f);
        EXPECT_NEAR(v.WindowDepth(s.camera->farClipPlane()), 1.0f, 1e-5f);
        float lo = v.WindowDepth(c.sliceNear), hi = v.WindowDepth(c.sliceFar);
        ASSERT_LT(lo, hi);
        Matrix4x4 whole = v.projection * v.view;
        Matrix4x4 slice = ViewSetup::DepthSlice(whole, lo, hi);
        Vector3 right = s.camera->transform()->right(), up = s.camera->transform()->up();
        for (float t : {-0.5f, 0.0f, 0.02f, 0.5f, 0.98f, 1.0f, 1.5f}) {
            float depth = c.sliceNear + t * (c.sliceFar - c.sliceNear);
            Vector3 p = v.position + v.forward * depth + right * (0.3f * depth) - up * 2.0f;
            Vector4 a = whole * Vector4(p, 1.0f), b = slice * Vector4(p, 1.0f);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.w, b.w);
            float ndc = b.z / b.w;
            bool inside = t >= 0.0f && t <= 1.0f;
            if (t == 0.0f || t == 1.0f)
                EXPECT_NEAR(ndc, t == 0.0f ? -1.0f : 1.0f, 1e-4f) << "depth " << depth << " is where the slice ends";
            else
                EXPECT_EQ(ndc >= -1.0f && ndc <= 1.0f, inside) << "depth " << depth;
            // glDepthRange(lo, hi): the window depth the whole view gives the point.
            float window = lo + (hi - lo) * (0.5f * ndc + 0.5f);
            EXPECT_NEAR(window, 0.5f * a.z / a.w + 0.5f, 2e-6f) << "depth " << depth;
        }
    }
}

}  // namespace
