/*
 * Maps a pulse type to a duration and strength and plays it through the engine's vibration call.
 */
#include "services/HapticsRumble.h"

#include "engine/platform/Vibration.h"

namespace VTHaptics::Haptics {

bool HapticsRumble::IsSupported() { return engine::Vibration::IsSupported(); }

void HapticsRumble::Trigger(int type) {
    // SELECTION, LIGHT, MEDIUM, HEAVY, NOTIFICATION, SUCCESS, WARNING, FAIL
    static const struct {
        unsigned ms;
        float amplitude;
    } kPulses[] = {{15, 0.25f}, {20, 0.35f}, {30, 0.55f}, {45, 0.85f}, {40, 0.5f}, {40, 0.6f}, {50, 0.7f}, {70, 0.9f}};
    // A number outside 0 to 7 falls back to entry 2, 30 ms at 0.55.
    const auto& p = kPulses[type >= 0 && type < 8 ? type : 2];
    engine::Vibration::Vibrate(p.ms, p.amplitude);
}

}  // namespace VTHaptics::Haptics
