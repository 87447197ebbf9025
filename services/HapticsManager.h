#pragma once
// Haptic feedback: typed pulses and random-spaced bursts on request, and a selection pulse on
// every press of a UI control. Gated by the player's switch ("haptic_enabled", read from the save
// store on every check) and by whether the back end can vibrate.
#include <memory>

#include "engine/core/Routine.h"
#include "services/HapticsBase.h"
#include "services/MonoSingleton.h"

namespace VTHaptics::Haptics {

class HapticsManager : public VTCore::Utils::MonoSingleton<HapticsManager> {
public:
    enum class HapticType : int32_t {
        SELECTION = 0,
        LIGHT = 1,
        MEDIUM = 2,
        HEAVY = 3,
        NOTIFICATION = 4,
        SUCCESS = 5,
        WARNING = 6,
        FAIL = 7
    };
    static constexpr const char* KEY_ENABLED = "haptic_enabled";
    // A control with this tag gives no automatic pulse.
    static constexpr const char* TAG_NO_HAPTIC = "DontTriggerHaptic";

    void Init() override {}
    // Creates the platform's back end (controller rumble on desktop).
    void Initialise();
    // Uses the given back end instead (tests, other platforms).
    void Initialise(std::unique_ptr<HapticsBase> backend);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Supported() const { return m_supported; }
    HapticsBase* backend() const { return m_haptics.get(); }

    void Trigger(HapticType type);
    // `hapticBurstAmount` pulses, each followed by a wait of up to `timeBetweenHapticsBurst`
    // seconds (random), in real time or scaled game time. Bursts cannot be cancelled.
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<HapticsManager>::Reflect(v);
    }

private:
    engine::Routine BurstRoutine(int amount, float timeBetween, HapticType type, bool useRealTime);

    std::unique_ptr<HapticsBase> m_haptics;  // the device back end; null before Initialise
    bool m_supported = false;                // whether the back end can vibrate
};

}  // namespace VTHaptics::Haptics
