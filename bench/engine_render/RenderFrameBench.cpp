// Whole frames at 1280x720 in an offscreen window: 300 coloured boxes on a ground plane with a
// shadow-casting sun, and a canvas of 50 widgets. Reports frames per second and draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Objects are created without naming a world, so the caller needs a World alive first; `world`
// serves only the closing step.
void BuildStreet(World& world) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 9, -16});
    cam->transform()->LookAt({0, 0, 12});
    cam->AddComponent<Camera>()->SetClearFlags(Camera::ClearFlags::SolidColor);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({6, 1, 6});
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->SetMesh("Plane");
    // Flat ground only receives; it has nothing to throw a shadow on.
    groundRenderer->SetCastShadows(false);

    const Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1},
                             {0.9f, 0.8f, 0.2f, 1}, {0.6f, 0.3f, 0.8f, 1}, {0.9f, 0.5f, 0.1f, 1}};
    // Fills 15 columns by 20 rows, two units apart: i = 0 sits at x -14, z -4 and i = 299 at x 14,
    // z 34.
    for (int i = 0; i < 300; ++i) {
        GameObject* box = GameObject::Create("Box");
        float x = static_cast<float>(i % 15) * 2.0f - 14.0f;
        float z = static_cast<float>(i / 15) * 2.0f - 4.0f;
        box->transform()->SetPosition({x, 0.5f + static_cast<float>(i % 3) * 0.25f, z});
        // The product comes before the remainder: i = 6 gives 102 % 90 = 12 degrees. 17 shares no
        // factor with 90, so 90 boxes pass before a yaw repeats.
        box->transform()->SetEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
        auto* r = box->AddComponent<MeshRenderer>();
        r->SetMesh("Cube");
        r->material()->SetColor(colours[i % 6]);
    }

    Canvas* canvas = UI::CreateCanvas("HUD");
    RectTransform* root = canvas->rectTransform();
    for (int i = 0; i < 50; ++i) {
        // Ten columns by five rows: the last widget starts at (1136, 260) and, at 110 by 44, ends
        // at (1246, 304).
        float x = 20.0f + static_cast<float>(i % 10) * 124.0f, y = 20.0f + static_cast<float>(i / 10) * 60.0f;
        RectTransform* rt = UI::CreateRect("Widget", root, {0, 0}, {0, 0}, {x, y}, {110, 44}, {0, 0});
        if (i % 5 == 4) {
            auto* t = rt->gameObject()->AddComponent<Text>();
            t->SetText("Score 1234");
            t->SetFontSize(20);
        } else {
            rt->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0.8f});
        }
    }
    // Runs the first frame here, so its one-off work stays out of the timed loops.
    world.Step(1.0f / 60.0f);
}

// Args: anti-aliasing samples, shadows on (1) or off (0).
void BM_StreetFrame(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. SDL reads the variable when its
    // video starts, so this comes before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.vsync = false;
    if (!Window::Open(ws)) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    {
        // The inner block ends the world before Window::Close, so its objects are destroyed while
        // the window is still open.
        World world;
        // The level goes first, since its presets would otherwise replace the explicit settings
        // that follow.
        QualitySettings::SetQualityLevel(3);
        QualitySettings::SetVSyncCount(0);
        QualitySettings::SetAntiAliasing(static_cast<int>(state.range(0)));
        QualitySettings::SetShadows(state.range(1) ? ShadowQuality::All : ShadowQuality::Disable);
        BuildStreet(world);
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            // Keeps the GPU's share of a frame inside its own iteration; otherwise the CPU could
            // queue frames ahead and the time would miss drawing.
            RenderPipeline::WaitForGpu();
        }
        const RenderStats& s = RenderPipeline::stats();
        // kIsRate divides by the elapsed time, which UseRealTime makes wall time: 120 iterations
        // in 2 s report 60.
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["ui_draw_calls"] = s.uiDrawCalls;
        state.counters["triangles"] = s.triangles;
        state.counters["visible"] = s.visibleRenderers;
    }
    Window::Close();
}
// Three runs differ only in samples; comparing {0, 0} with {0, 1} gives the cost of shadows.
BENCHMARK(BM_StreetFrame)
    ->Args({0, 1})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same street at a quality level's presets (Args: level, the sun's shadows 1 hard or 2 soft):
// what filtered shadow edges cost where a phone would run.
void BM_StreetFrameAtQuality(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.vsync = false;
    if (!Window::Open(ws)) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    {
        World world;
        // Only vsync is overridden after this, so anti-aliasing and the shadow setting stay as the
        // level leaves them.
        QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
        QualitySettings::SetVSyncCount(0);
        BuildStreet(world);
        // Must follow BuildStreet, which creates the one Light found here. The argument is cast
        // unchecked, so it has to be a LightShadows value.
        world.FindObjectOfType<Light>()->SetShadows(static_cast<Light::LightShadows>(state.range(1)));
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            RenderPipeline::WaitForGpu();
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    Window::Close();
}
// The first two runs compare hard and soft edges at level 2; the last two compare levels with soft
// edges.
BENCHMARK(BM_StreetFrameAtQuality)
    ->Args({2, 1})
    ->Args({2, 2})
    ->Args({3, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
