/*
 * Stores each pulse with its scaled and real time, in calling order.
 */
#include "services/HapticsRecorder.h"

#include "engine/core/Time.h"

namespace VTHaptics::Haptics {

void HapticsRecorder::Trigger(int type) {
    m_pulses.push_back({type, engine::Time::time(), engine::Time::unscaledTime()});
}

}  // namespace VTHaptics::Haptics
