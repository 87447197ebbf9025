/*
 * Saves the time scale before zeroing it, and zeroes it again every frame in case other code has
 * raised it.
 */
#include "game/street/TimeStopper.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TimeStopper)

void TimeStopper::Awake() {
    m_timeScale = Time::timeScale();
    Time::SetTimeScale(0.0f);
}

void TimeStopper::Update() { Time::SetTimeScale(0.0f); }

void TimeStopper::OnDestroy() { Time::SetTimeScale(m_timeScale); }
