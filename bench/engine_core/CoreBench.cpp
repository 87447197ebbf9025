// Frame loop, events and routines of the engine core. Each benchmark also reports the heap
// allocations per iteration (this binary counts them by replacing operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
// Counts for the whole process. It is atomic because operator new may be called from any thread;
// relaxed order is enough, as no other data depends on the count.
std::atomic<uint64_t> g_allocations{0};

// Asks malloc for at least one byte, since malloc(0) may return null while operator new must not.
// A failed request is still counted before it throws.
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Memory now comes from malloc, so every form of delete here has to give it back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

class EmptyUpdate : public Behaviour {
public:
    // The barrier gives the otherwise empty call a body that is not optimised away.
    void Update() override { benchmark::ClobberMemory(); }
};

class Waiter : public Behaviour {
public:
    // The routine never finishes: each frame resumes it once, and it then waits for the next.
    void Start() override { StartRoutine(Loop()); }

private:
    Routine Loop() {
        while (true) co_await NextFrame();
    }
};

struct Listener {
    int sum = 0;
    void On(int v) { sum += v; }
};

// Counts allocations over the timed loop and reports them per iteration.
class AllocationScope {
public:
    // Create it after the setup and warm-up, just before the timed loop, or their allocations are
    // counted too.
    explicit AllocationScope(benchmark::State& s) : m_state(s), m_start(g_allocations.load()) {}
    ~AllocationScope() {
        // Read the count before touching the counters, because adding an entry there can itself
        // allocate. The scope ends after the loop, when the number of iterations is final.
        double n = static_cast<double>(g_allocations.load() - m_start);
        m_state.counters["allocs/iter"] = benchmark::Counter(n / static_cast<double>(m_state.iterations()));
    }

private:
    benchmark::State& m_state;
    uint64_t m_start;
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    World world;
    for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("B")->AddComponent<EmptyUpdate>();
    // Ten untimed frames keep first-frame work, such as Start calls, out of both the time and the
    // allocation count.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    AllocationScope allocs(state);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EventRaise(benchmark::State& state) {
    Event<int> e;
    // The array sets the limit for the argument: more than 8 would register listeners past its
    // end.
    Listener listeners[8];
    for (int64_t i = 0; i < state.range(0); ++i) e.Add(&listeners[i], &Listener::On);
    AllocationScope allocs(state);
    int v = 0;
    for (auto _ : state) {
        // A new value for each raise, with the sum kept observable, so the calls cannot be folded
        // away.
        e.Raise(++v);
        benchmark::DoNotOptimize(listeners[0].sum);
    }
}
BENCHMARK(BM_EventRaise)->Arg(8);

void BM_FrameWithRoutinesWaitingOneFrame(benchmark::State& state) {
    World world;
    for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("R")->AddComponent<Waiter>();
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    AllocationScope allocs(state);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// One routine shows mostly the fixed cost of a frame; a thousand show the cost per routine.
BENCHMARK(BM_FrameWithRoutinesWaitingOneFrame)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
