// Cost of advancing many concurrent tweens by one frame, and proof that the steps allocate nothing:
// every heap allocation in the process is counted while the frames run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "kit/tween/CoroutineHelper.h"
#include "kit/tween/CoroutineUtils.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The counting operator new hands out malloc memory, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace engine;
using VTCore::Utils::CoroutineHelper;
using VTCore::Utils::CoroutineUtils;
using Ease = VTCore::Utils::VTEase::Type;

namespace {

void BM_TweensAdvanceOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    // No physics steps during the frames: what is measured (time and allocations) is the routines.
    Time::SetFixedDeltaTime(1000.0f);
    CoroutineHelper* host = CoroutineHelper::Instance();
    world.Step(1.0f / 60.0f);
    std::vector<Transform*> targets;
    for (int i = 0; i < count; ++i) targets.push_back(GameObject::Create("Tweened")->transform());
    // Long enough never to end during the run; a mix of the routine kinds the game uses.
    for (int i = 0; i < count; ++i) {
        Transform* t = targets[static_cast<size_t>(i)];
        switch (i % 4) {
            case 0:
                host->Run(CoroutineUtils::MoveTo(t, {0, 0, 0}, {10, 0, 0}, 1e9f, Ease::OUT_BACK));
                break;
            case 1:
                host->Run(CoroutineUtils::ScaleTo(t, {1, 1, 1}, {2, 2, 2}, 1e9f, Ease::IN_OUT_QUAD));
                break;
            case 2:
                host->Run(CoroutineUtils::RotateTo(t, {0, 90, 0}, 1e9f, Ease::OUT_SINE));
                break;
            default:
                host->Run(CoroutineUtils::LerpFloat(
                    0, 1, 1e9f, [](float) {}, {}, Ease::OUT_BOUNCE));
                break;
        }
    }
    world.Step(1.0f / 60.0f);  // past every first step
    long frames = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
    state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(BM_TweensAdvanceOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame with no tweens: what the world costs around them.
void BM_EmptyFrameWithTheSameObjects(benchmark::State& state) {
    World world;
    Time::SetFixedDeltaTime(1000.0f);
    CoroutineHelper::Instance();
    for (int i = 0; i < 10000; ++i) GameObject::Create("Idle");
    world.Step(1.0f / 60.0f);
    long frames = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_EmptyFrameWithTheSameObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
