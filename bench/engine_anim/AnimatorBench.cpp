// 1,000 animators with two layers each (an arm and a claw, like the truck's), advanced one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Builds the one controller that all the trucks share. The curve paths are relative to the object
// holding the Animator, so "Arm" and "Arm/Claw" must match the names and nesting that Scene
// creates. Each layer moves a different object, so the two never write the same property.
std::shared_ptr<AnimatorController> TruckController() {
    auto reach = std::make_shared<AnimationClip>("Reach");
    reach->SetCurve("Arm", "localPosition.x", AnimationCurve::EaseInOut(0, 0, 1, 2));
    reach->SetCurve("Arm", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 0.5f));
    reach->SetCurve("Arm", "localEulerAngles.z", AnimationCurve::EaseInOut(0, 0, 1, 45));
    // Both clips loop because a benchmark runs for many frames; otherwise they would reach their
    // ends after 1 and 0.5 seconds.
    reach->SetLooping(true);
    auto close = std::make_shared<AnimationClip>("Close");
    close->SetCurve("Arm/Claw", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 0.5f, 30));
    close->SetCurve("Arm/Claw", "localScale.y", AnimationCurve::EaseInOut(0, 1, 0.5f, 0.8f));
    close->SetLooping(true);
    auto c = std::make_shared<AnimatorController>("Truck");
    c->AddParameter("Direction_Arm", 1.0f);
    c->AddParameter("Direction_Claw", 1.0f);
    c->AddLayer("Arm");
    // The first argument is the layer's index in the order of the AddLayer calls, so each layer
    // has to be added before its state.
    c->AddState(0, "Reach", reach, 1.0f, "Direction_Arm");
    c->AddLayer("Claw");
    c->AddState(1, "Close", close, 1.0f, "Direction_Claw");
    return c;
}

// Holds the world and fills it with `count` trucks. GameObject::Create is not told which world to
// use, so the world is a member, constructed before the constructor's body runs.
struct Scene {
    World world;
    Scene(int count) {
        auto controller = TruckController();
        for (int i = 0; i < count; ++i) {
            GameObject* truck = GameObject::Create("Truck");
            GameObject* arm = GameObject::Create("Arm");
            arm->transform()->SetParent(truck->transform(), false);
            GameObject::Create("Claw")->transform()->SetParent(arm->transform(), false);
            auto* a = truck->AddComponent<Animator>();
            a->SetController(controller);
            // Spreads the arm layer over 100 starting points, so the animators do not all sample
            // the same spot of the curves: truck 250 starts at 0.5.
            a->Play("Reach", 0, static_cast<float>(i % 100) / 100.0f);
        }
        world.Step(1.0f / 60.0f);  // bind and settle
    }
};

// Times the animation system alone; building the scene and its first frame stay outside the loop.
void BM_AnimatorsAdvanceOneFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    AnimationSystem* system = AnimationSystem::Get();
    for (auto _ : state) system->Step();
    state.counters["animators"] = static_cast<double>(system->animatorCount());
    // Counts one item per animator and iteration, so the reported rate is animators per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsAdvanceOneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Times the whole frame for the same scene; set against the benchmark above, it shows what the
// rest of the frame adds.
void BM_WorldFrameWithAnimators(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_WorldFrameWithAnimators)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
