// A street-sized stress scene, one fixed step (0.02 s) per iteration:
//  - dynamic boxes standing in rows across the street (1,000 at full size),
//  - kinematic capsules walking along the pavements, each casting two 5-unit rays per step (500),
//  - kinematic boxes driven through their transforms along the lanes, jumping back at the end (200),
//  - one kinematic truck box pushing through the rows with MovePosition,
//  - five static triggers across the street counting what enters them.
// The argument is the scene size in percent (10: a tenth of everything, street length included; 100: the
// full 300 m street).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Metres along +X; the street grows with the scene so that the crowd is equally dense at every size.
float g_streetLength = 300.0f;

class Walker : public Behaviour {
public:
    void FixedUpdate() override {
        Transform* t = transform();
        Vector3 origin = t->position() + Vector3(0, 0.5f, 0);
        Vector3 dir = forward;
        RaycastHit hit;
        if (Physics::Raycast(origin, forward, hit, 5.0f))
            dir = forward - right * 0.2f;
        else if (Physics::Raycast(origin - right * 0.9f, forward, hit, 5.0f))
            dir = forward + right * 0.2f;
        Vector3 next = t->position() + dir * (speed * 0.02f);
        if (next.x > g_streetLength) next.x = 0.0f;
        body->MovePosition(next);
    }
    Rigidbody* body = nullptr;
    Vector3 forward = Vector3::right();
    Vector3 right = Vector3::back();
    float speed = 1.5f;  // m/s
};

class Car : public Behaviour {
public:
    void Update() override {
        Transform* t = transform();
        Vector3 p = t->position() + Vector3(speed * Time::deltaTime(), 0, 0);
        // The end of the lane: jump back to its start.
        if (p.x > g_streetLength) p.x = 0.0f;
        t->SetPosition(p);
    }
    float speed = 12.0f;  // m/s
};

class Counter : public Behaviour {
public:
    void OnTriggerEnter(Collider*) override { ++entries; }
    long entries = 0;
};

struct Street {
    std::unique_ptr<World> world;
    Rigidbody* truck = nullptr;
    std::vector<Counter*> counters;
    std::vector<Transform*> moving;  // crates, walkers, cars and the truck, in the order they were made
    int boxes = 0;
};

// FNV-1a over the bits of every pose: equal only when every body ended exactly where it did before.
uint64_t PoseHash(const Street& s) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    for (const Transform* t : s.moving) {
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
    }
    return h;
}

GameObject* Box(const char* name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

Street BuildStreet(int percent) {
    Street s;
    g_streetLength = 300.0f * static_cast<float>(percent) / 100.0f;
    s.world = std::make_unique<World>();
    Box("Road", {g_streetLength * 0.5f, -0.5f, 0}, {g_streetLength + 40.0f, 1, 40});

    // Rows of ten boxes across the road, spread along the street.
    int boxes = 1000 * percent / 100;
    int rows = (boxes + 9) / 10;
    for (int i = 0; i < boxes; ++i) {
        int row = i / 10, col = i % 10;
        float x = 10.0f + (g_streetLength - 20.0f) * static_cast<float>(row) / static_cast<float>(rows);
        GameObject* go = Box("Crate", {x, 0.5f, -6.75f + 1.5f * static_cast<float>(col)}, {1, 1, 1});
        go->AddComponent<Rigidbody>()->SetMass(10.0f);
        s.moving.push_back(go->transform());
    }
    s.boxes = boxes;

    int walkers = 500 * percent / 100;
    for (int i = 0; i < walkers; ++i) {
        GameObject* go = GameObject::Create("Walker");
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        go->transform()->SetPosition({g_streetLength * static_cast<float>(i) / static_cast<float>(walkers), 1.0f,
                                      side * (9.0f + static_cast<float>(i % 5) * 0.8f)});
        go->AddComponent<CapsuleCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        auto* w = go->AddComponent<Walker>();
        w->body = rb;
        w->right = Vector3(0, 0, -side);
        s.moving.push_back(go->transform());
    }

    int cars = 200 * percent / 100;
    for (int i = 0; i < cars; ++i) {
        GameObject* go =
            Box("Car",
                {g_streetLength * static_cast<float>(i) / static_cast<float>(cars), 0.8f, i % 2 == 0 ? -12.0f : 12.0f},
                {4, 1.5f, 2});
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Car>()->speed = 8.0f + static_cast<float>(i % 7);
        s.moving.push_back(go->transform());
    }

    GameObject* truck = Box("Truck", {0, 1.6f, 0}, {8, 3, 3});
    s.truck = truck->AddComponent<Rigidbody>();
    s.truck->SetIsKinematic(true);
    s.moving.push_back(truck->transform());

    for (int i = 0; i < 5; ++i) {
        GameObject* gate =
            Box("Gate", {g_streetLength * (0.1f + 0.2f * static_cast<float>(i)), 2, 0}, {1, 4, 40}, true);
        s.counters.push_back(gate->AddComponent<Counter>());
    }
    // Let the rows settle and fall asleep, as a level does before the player arrives.
    for (int i = 0; i < 150; ++i) s.world->Step(0.02f);
    return s;
}

// One fixed step with the truck's move. Not inlined, so that an instruction count can be limited to it
// (valgrind --tool=callgrind --toggle-collect='*StepStreet*').
[[gnu::noinline]] void StepStreet(Street& s) {
    const float truckSpeed = 10.0f;  // m/s
    Vector3 p = s.truck->transform()->position() + Vector3(truckSpeed * 0.02f, 0, 0);
    if (p.x > g_streetLength) {
        p.x = 0.0f;
        s.truck->SetPosition(p);
    } else {
        s.truck->MovePosition(p);
    }
    s.world->Step(0.02f);
}

void BM_StreetStep(benchmark::State& state) {
    Street s = BuildStreet(static_cast<int>(state.range(0)));
    for (auto _ : state) StepStreet(s);
    long entries = 0;
    for (Counter* c : s.counters) entries += c->entries;
    state.counters["boxes"] = static_cast<double>(s.boxes);
    state.counters["triggerEntries"] = static_cast<double>(entries);
    // Two exact halves (a double holds 32 bits exactly): a change that keeps results keeps these.
    uint64_t hash = PoseHash(s);
    state.counters["poseHashHi"] = static_cast<double>(hash >> 32);
    state.counters["poseHashLo"] = static_cast<double>(hash & 0xffffffffu);
}

}  // namespace

BENCHMARK(BM_StreetStep)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same 300 steps every run, for instruction counts that compare builds (a timed run's count of
// steps depends on the speed of the machine, and later steps cost more as the truck piles crates up).
void BM_StreetStepCounted(benchmark::State& state) { BM_StreetStep(state); }
BENCHMARK(BM_StreetStepCounted)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(300);

BENCHMARK_MAIN();
