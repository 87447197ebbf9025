#pragma once
// A device back end for haptic pulses.
namespace VTHaptics::Haptics {

class HapticsBase {
public:
    virtual ~HapticsBase() = default;
    virtual bool IsSupported() = 0;
    // `type` is a HapticsManager::HapticType number.
    virtual void Trigger(int type) = 0;
};

}  // namespace VTHaptics::Haptics
