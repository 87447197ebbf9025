// A headless autoplay run of the street level: how much faster than real time the game runs and
// what one frame costs. The game time per frame is fixed (1/60 s), as in a headless run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/street/AutoplayBot.h"

namespace {

void BM_AutoplayLevel(benchmark::State& state) {
    constexpr float kDt = 1.0f / 60.0f;
    double frames = 0, wall = 0, gameTime = 0;
    std::vector<double> frameCosts;
    for (auto _ : state) {
        engine::Random::InitState(1);
        engine::World world;
        engine::SceneManager::LoadScene("Street");
        world.Step(kDt);
        auto* bot = engine::GameObject::Create("Bot")->AddComponent<AutoplayBot>();
        auto begin = std::chrono::steady_clock::now();
        int n = 0;
        while (bot->completedRuns() < 1 && n < 60 * 600) {
            auto t0 = std::chrono::steady_clock::now();
            world.Step(kDt);
            frameCosts.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            ++n;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames += n;
        gameTime += n * kDt;
    }
    std::sort(frameCosts.begin(), frameCosts.end());
    state.counters["frames_per_wall_second"] = frames / wall;
    state.counters["times_faster_than_real_time"] = gameTime / wall;
    state.counters["median_frame_us"] = frameCosts.empty() ? 0.0 : frameCosts[frameCosts.size() / 2];
    state.counters["frames_per_level"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
