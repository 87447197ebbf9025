#pragma once
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// One shared seeded generator (xorshift128), so a seed reproduces a run.
class Random {
public:
    static void InitState(uint32_t seed);
    // [0, 1] inclusive, like the engine's Random.value.
    static float value();
    // Float range [min, max]; int range [min, max) (max exclusive; min when max <= min).
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint32_t NextUInt();

    struct State {
        uint32_t s[4];
    };
    static State state();
    static void SetState(State s);
};

}  // namespace engine
