#pragma once
// Device vibration for haptic feedback. On desktop the pulse is a rumble of the first connected
// game controller that can rumble; without one vibration is unsupported and pulses do nothing.
// Controllers are looked for only in a process that has opened a window or a sound device.
#include <cstdint>

namespace engine {

class Vibration {
public:
    // True when a connected game controller can rumble (opens the controller subsystem on first use).
    static bool IsSupported();
    // One pulse of `durationMs` milliseconds at `amplitude` (0..1); nothing when unsupported.
    static void Vibrate(uint32_t durationMs, float amplitude);
};

}  // namespace engine
