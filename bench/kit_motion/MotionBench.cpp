// Costs of the motion kit's per-frame and per-query work: the closest-point search on a spline, one
// frame of a flock (quadratic in its size by design) and the playback step of many ghosts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "kit/motion/FlockAgent.h"
#include "kit/motion/FlockManager.h"
#include "kit/motion/GhostData.h"
#include "kit/motion/GhostPlayer.h"
#include "kit/motion/Spline.h"

using namespace engine;
using namespace VTGameplay;

namespace {

void BM_FindClosestPoint(benchmark::State& state) {
    World world;
    auto* spline = GameObject::Create("Path")->AddComponent<Spline>();
    for (int i = 1; i <= 8; ++i) spline->AddPointAtIndex(i);  // 9 curves
    for (int i = 0; i < spline->ControlPointCount(); ++i)
        spline->SetControlPoint(i, {static_cast<float>(i), (i % 3) * 1.5f, (i % 2) * 2.0f});
    spline->SetDistributedEvaluation(true);
    spline->CalculateDistribution();
    float t = 0.0f;
    Vector3 probe(7.3f, 1.0f, 0.4f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline->FindClosestPoint(probe, t, static_cast<float>(state.range(0))));
        probe.x += 0.001f;
    }
}
BENCHMARK(BM_FindClosestPoint)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FlockFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    FlockManager* manager = FlockManager::Instance();
    GameObject* leaderObject = GameObject::Create("Leader");
    auto* leader = leaderObject->AddComponent<Rigidbody>();
    leader->SetUseGravity(false);
    manager->RegisterLeader(leader);
    Random::InitState(1);
    std::vector<FlockAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition({Random::Range(-20.0f, 20.0f), 0, Random::Range(-20.0f, 20.0f)});
        go->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* agent = go->AddComponent<FlockAgent>();
        manager->RegisterFlockAgent(agent);
        agents.push_back(agent);
    }
    world.Step(0.0f);
    // One frame of the flock: every agent's update (velocity from all others, set on its body).
    for (auto _ : state)
        for (FlockAgent* a : agents) a->Update();
    state.counters["agents"] = count;
}
BENCHMARK(BM_FlockFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

struct Follower : IGhostPlayerInterface {
    Vector3 position;
    int events = 0;
    void SetRecordData(Vector3 p, Quaternion, const MetadataList*) override { position = p; }
    void TriggerEvent(int, const MetadataList*) override { ++events; }
    void Finish() override {}
    bool IsMoving() override { return true; }
    float RubberbandingValue() override { return 1.0f; }
};

void BM_ReplayGhosts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    // A ten-minute run at 30 samples a second, shared by every player, with an event now and then.
    auto run = std::make_shared<GhostData>();
    run->m_frameRate = 30.0f;
    for (int k = 0; k < 30 * 600; ++k) {
        GhostData::Frame f;
        f.position = {k * 0.1f, 0, 0};
        f.rotation = Quaternion::Euler(0, static_cast<float>(k % 360), 0);
        f.events = k % 45 == 0 ? 1 : 0;
        run->m_frames.push_back(f);
    }
    std::vector<Follower> followers(static_cast<size_t>(count));
    std::vector<GhostPlayer*> players;
    for (int i = 0; i < count; ++i) {
        auto* p = GameObject::Create("Ghost")->AddComponent<GhostPlayer>();
        p->RegisterAiController(&followers[static_cast<size_t>(i)]);
        p->StartPlayback(run);
        players.push_back(p);
    }
    world.Step(0.0f);
    for (auto _ : state) {
        for (GhostPlayer* p : players) p->Step(0.02f);
        // Stay inside the run: rewinding keeps every player playing.
        if (players.front()->playTime() > 590.0f)
            for (GhostPlayer* p : players) p->Rewind(590.0f);
    }
    state.counters["players"] = count;
}
BENCHMARK(BM_ReplayGhosts)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
