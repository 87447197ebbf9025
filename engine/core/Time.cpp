/*
 * Answers timing queries from the TimeState of the current world, which T() looks up afresh on
 * every call. The setters write to that same state, so a new step or scale takes effect when
 * World::Step next reads it. Only realtimeSinceStartup bypasses the world and reads a steady
 * clock.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/World.h"

namespace engine {

namespace {
// With no current world, reads and writes land here, so callers need no null check.
TimeState g_noWorld;
TimeState& T() {
    World* w = World::Current();
    return w ? w->time() : g_noWorld;
}
const auto g_startup = std::chrono::steady_clock::now();
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) {
    if (s > 0.0f) T().fixedDeltaTime = s;
}
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0.0f ? 0.0f : s; }
// In a fixed step this is fixedTime, which moves in whole steps.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(T().time - T().levelLoadTime); }
float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - g_startup).count();
}
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace engine
