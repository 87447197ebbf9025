// Loading and placing street levels through the scenario loader, headless: the time from the
// request to the placed pieces (the end of the frame that asked), and what 20 level switches
// leave behind in live objects, scenes and heap.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "kit/levels/LevelOrderManager.h"
#include "kit/levels/SceneHandler.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
using VTGameplay::SceneHandler;

// Start, six street pieces (one with a crossing) and the finish.
const std::vector<std::string> kEightPieces = {"Street_Start",    "Street_Bins", "Street_Mail", "Street_Busy",
                                               "Street_Crossing", "Street_Park", "Street_Busy", "Street_Finish"};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall time of the request and the frame that carries it out; `cpu` gets this thread's CPU time
// for the same (the machine is shared: the wall time includes waiting for a core).
double LoadAndPlace(engine::World& world, const std::vector<std::string>& scenes, double* cpu = nullptr) {
    double c0 = ThreadCpuMs();
    auto t0 = std::chrono::steady_clock::now();
    SceneHandler::Instance()->LoadScenario("level", scenes, nullptr, true);
    world.Step(kDt);  // the pieces load, wake and place themselves at the end of this frame
    if (cpu) *cpu = ThreadCpuMs() - c0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Unload(engine::World& world) {
    SceneHandler::Instance()->UnloadScenario("level");
    world.Step(kDt);
}

// Warm: the prefab templates and scene texts are already cached by an earlier level.
void BM_LoadAndPlaceEightPieces(benchmark::State& state) {
    engine::World world;
    engine::SceneManager::LoadScene("StreetLevels");
    world.Step(kDt);
    double cold = LoadAndPlace(world, kEightPieces);
    Unload(world);
    std::vector<double> ms, cpuMs;
    for (auto _ : state) {
        double cpu = 0.0;
        double t = LoadAndPlace(world, kEightPieces, &cpu);
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        cpuMs.push_back(cpu);
        state.PauseTiming();
        Unload(world);
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["median_cpu_ms"] = cpuMs[cpuMs.size() / 2];
    state.counters["cold_first_load_ms"] = cold;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_LoadAndPlaceEightPieces)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Switches through the level list (the unload of one level and the load of the next in one
// frame, as the game does), a few frames of play each. A round is 20 switches, levels 1..20, so
// every round ends on the same level; after a warm-up round, four rounds are measured. The heap
// moves by some KB either way from round to round (allocator pools); a leak shows as a growth
// that adds up over the rounds.
void BM_TwentyLevelSwitches(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        engine::SceneManager::LoadScene("StreetLevels");
        world.Step(kDt);
        auto* order = VTGameplay::LevelOrderManager::Instance();
        auto round = [&] {
            for (int level = 0; level < 20; ++level) {
                SceneHandler* h = SceneHandler::Instance();
                if (h->IsScenarioLoaded("level")) h->UnloadScenario("level");
                h->LoadScenario("level", order->GetScenesInternal(level), nullptr, true);
                for (int i = 0; i < 10; ++i) world.Step(kDt);
            }
        };
        round();
        size_t objects = world.objects().size();
        int scenes = engine::SceneManager::sceneCount();
        size_t routines = world.routineCount();
        double heap = static_cast<double>(mallinfo2().uordblks);
        double worstRound = 0.0;
        for (int r = 0; r < 4; ++r) {
            double before = static_cast<double>(mallinfo2().uordblks);
            round();
            worstRound = std::max(worstRound, (static_cast<double>(mallinfo2().uordblks) - before) / 1024.0);
        }
        state.counters["live_objects"] = static_cast<double>(world.objects().size());
        state.counters["live_object_growth"] =
            static_cast<double>(world.objects().size()) - static_cast<double>(objects);
        state.counters["scene_growth"] = engine::SceneManager::sceneCount() - scenes;
        state.counters["routine_growth"] = static_cast<double>(world.routineCount()) - static_cast<double>(routines);
        state.counters["heap_growth_80_switches_kb"] = (static_cast<double>(mallinfo2().uordblks) - heap) / 1024.0;
        state.counters["heap_worst_round_kb"] = worstRound;
    }
}
BENCHMARK(BM_TwentyLevelSwitches)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
