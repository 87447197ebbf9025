// Cost of a HUD whose five counters all count at once: the score, the money, a resource, the XP
// bar and the timer, from the shipped widget templates on a canvas of the game's shape. Measured
// per frame: the UI's layout and draw-list build (Build), and the whole headless frame that steps
// the counters; and the heap allocations per frame once counting runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "kit/economy/ResourcesManager.h"
#include "kit/economy/ScoreManager.h"
#include "kit/ui/CoinWidget.h"
#include "kit/ui/ExperienceWidget.h"
#include "kit/ui/ResourcesWidget.h"
#include "kit/ui/ScoreWidget.h"
#include "kit/ui/TimerWidget.h"
#include "services/Bootstrap.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every heap allocation of the process is counted. (The replacements pair malloc with free;
// GCC cannot see that the delete below belongs to this new.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace VTUserInterface;

class Hud {
public:
    Hud() {
        char pattern[] = "/tmp/gt-hud-bench-XXXXXX";
        m_dir = mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(m_dir);
        engine::PlayerPrefs::Reload();
        engine::Screen::SetSize(1280, 720);
        VTCore::Bootstrap::InitialiseCoreServices();
        VTGameplay::ResourcesManager::Instance()->RegisterResource("gems");

        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas", 0);
        auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280, 720});
        scaler->SetMatchWidthOrHeight(0.5f);
        auto spawn = [&](const char* name) {
            engine::GameObject* copy =
                engine::Instantiate(engine::Resources::Load(std::string("Prefabs/Widgets/") + name));
            copy->transform()->SetParent(canvas->transform(), false);
            return copy;
        };
        coins = spawn("CoinWidget")->GetComponent<CoinWidget>();
        gems = spawn("ResourcesWidget")->GetComponent<ResourcesWidget>();
        score = spawn("ScoreWidget")->GetComponent<ScoreWidget>();
        xp = spawn("ExperienceWidget")->GetComponent<ExperienceWidget>();
        timer = spawn("TimerWidget")->GetComponent<TimerWidget>();
        world.Step(kFrame);
        timer->StartTimer();
        engine::UISystem::Build(list);
    }
    ~Hud() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Keeps every counter counting: a far target whenever one arrives, a new score each frame.
    void Feed() {
        ++m_frame;
        if (!coins->counter().counting()) coins->SetValue(coins->counter().value() == 0 ? 987654321 : 0, true);
        if (!gems->counter().counting()) gems->SetValue(gems->counter().value() == 0 ? 1234567 : 0, true);
        if (xp->followValue() == xp->value()) xp->SetValue(xp->value() < 0.5f ? 0.95f : 0.05f, true);
        VTGameplay::ScoreManager::Instance()->AddScore(7);
    }

    static constexpr float kFrame = 0.03f;  // one counting step a frame
    engine::World world;
    engine::UIDrawList list;
    CoinWidget* coins = nullptr;
    ResourcesWidget* gems = nullptr;
    ScoreWidget* score = nullptr;
    ExperienceWidget* xp = nullptr;
    TimerWidget* timer = nullptr;

private:
    std::string m_dir;
    long m_frame = 0;
};

// CPU time of this thread: the machine is shared, and time spent waiting for a core is not the HUD's.
double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Layout and draw-list build of a frame in which every counter's text changed (thread CPU time).
void BM_HudCountingLayoutAndBuild(benchmark::State& state) {
    Hud hud;
    for (int i = 0; i < 200; ++i) {
        hud.Feed();
        hud.world.Step(Hud::kFrame);
        engine::UISystem::Build(hud.list);
    }
    long allocations = 0;
    for (auto _ : state) {
        hud.Feed();
        hud.world.Step(Hud::kFrame);
        const long before = g_allocations.load(std::memory_order_relaxed);
        const double t0 = ThreadSeconds();
        engine::UISystem::Build(hud.list);
        const double t1 = ThreadSeconds();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(hud.list.vertices.data());
        state.SetIterationTime(t1 - t0);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(hud.list.vertices.size() / 4);
    state.counters["commands"] = static_cast<double>(hud.list.commands.size());
}
BENCHMARK(BM_HudCountingLayoutAndBuild)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole headless frame (counters step, texts change, layout runs) plus the build.
void BM_HudCountingFrame(benchmark::State& state) {
    Hud hud;
    for (int i = 0; i < 200; ++i) {
        hud.Feed();
        hud.world.Step(Hud::kFrame);
        engine::UISystem::Build(hud.list);
    }
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        hud.Feed();
        hud.world.Step(Hud::kFrame);
        engine::UISystem::Build(hud.list);
        benchmark::DoNotOptimize(hud.list.vertices.data());
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load(std::memory_order_relaxed) - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudCountingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
