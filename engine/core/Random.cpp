/*
 * A single global xorshift128 state feeds every draw here, so each call advances the sequence seen
 * by later callers. Saving the state and setting it again replays the same numbers.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
Random::State g_state{{123456789u, 362436069u, 521288629u, 88675123u}};
}

void Random::InitState(uint32_t seed) {
    // Seed expansion as in the usual xorshift128 set-up (a 32-bit LCG spreads the seed).
    g_state.s[0] = seed;
    // The + 1 keeps seed 0 from producing an all-zero state, which xorshift can never leave: s[1]
    // becomes 1 and s[2] 1812433254.
    g_state.s[1] = g_state.s[0] * 1812433253u + 1u;
    g_state.s[2] = g_state.s[1] * 1812433253u + 1u;
    g_state.s[3] = g_state.s[2] * 1812433253u + 1u;
}

uint32_t Random::NextUInt() {
    uint32_t t = g_state.s[0] ^ (g_state.s[0] << 11);
    g_state.s[0] = g_state.s[1];
    g_state.s[1] = g_state.s[2];
    g_state.s[2] = g_state.s[3];
    g_state.s[3] = g_state.s[3] ^ (g_state.s[3] >> 19) ^ t ^ (t >> 8);
    return g_state.s[3];
}

// 23 bits fit a float exactly, and dividing by the largest such value makes 1 reachable.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(max - min);
    // Range(3, 7) has span 4, so a draw of 10 leaves 2 and returns 5.
    return min + static_cast<int>(NextUInt() % span);
}

Vector3 Random::insideUnitSphere() {
    while (true) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Corners of the cube are redrawn, which keeps the density even; the number of draws
        // therefore varies.
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    while (true) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    while (true) {
        Vector3 p = insideUnitSphere();
        // A point almost at the centre has no reliable direction to normalise.
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

Random::State Random::state() { return g_state; }
void Random::SetState(State s) { g_state = s; }

}  // namespace engine
