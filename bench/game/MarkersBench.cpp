// Off-screen markers: 200 targets around a perspective camera, most of them off screen with the
// forward search on (each finds the screen along its forward axis), markers rotating and scaling.
// BM_Markers200 times one whole world frame; BM_Markers200_EmptyFrame the same world without the
// targets, so the difference is what the markers cost.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/street/OnScreenIndicators.h"

using namespace engine;

namespace {

void Build(int targets) {
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    Canvas* canvas = UI::CreateCanvas("HUD", 0);
    RectTransform* holder = UI::CreateRect("Markers", canvas->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject* model =
        UI::CreateRect("Marker", canvas->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40})->gameObject();
    model->AddComponent<Image>();
    model->SetActive(false);
    auto* markers = holder->gameObject()->AddComponent<OnScreenIndicators>();
    markers->SetIndicatorModel(model);
    markers->SetProjectDirection(true);
    markers->SetRotate(true);
    markers->SetScaleWithDistance(true);
    for (int i = 0; i < targets; ++i) {
        // A ring around the camera, 40 units out, each facing the point 20 units ahead of the camera.
        float a = static_cast<float>(i) / static_cast<float>(targets) * 6.2831853f;
        Vector3 at{std::cos(a) * 40.0f, 1.0f, std::sin(a) * 40.0f};
        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition(at);
        t->transform()->SetRotation(Quaternion::LookRotation((Vector3{0, 1, 20} - at).normalized()));
        OnScreenIndicators::AddTarget(t->transform());
    }
}

void Run(benchmark::State& state, int targets) {
    World world;
    Build(targets);
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    int projected = 0, shown = 0;
    if (OnScreenIndicators* m = OnScreenIndicators::s_currentInstance.get())
        for (const auto& d : m->targetData()) {
            projected += d.projectionCalculated;
            shown += d.indicator && d.indicator->activeSelf();
        }
    state.counters["projected"] = projected;
    state.counters["markers_shown"] = shown;
}

void BM_Markers200(benchmark::State& state) { Run(state, 200); }
void BM_Markers200_EmptyFrame(benchmark::State& state) { Run(state, 0); }

}  // namespace

BENCHMARK(BM_Markers200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Markers200_EmptyFrame)->Unit(benchmark::kMicrosecond);
