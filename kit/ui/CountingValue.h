#pragma once
// The counting shared by the money and resource counters: the shown value walks towards the
// target in steps that each close 1/m_valueInterpSpeed of the gap (the last units one at a time),
// one step every m_valueDelay seconds, with an optional haptic tick at most every
// m_timeBetweenHaptics seconds. The owning widget runs the steps and writes its text.
#include <cstdint>

#include "services/HapticsManager.h"

namespace VTUserInterface {

class CountingValue {
public:
    using HapticType = VTHaptics::Haptics::HapticsManager::HapticType;

    // A new target. Animated: an unfinished count first completes at once, then counting starts
    // from there. Not animated: shown at once.
    void SetValue(int64_t newValue, bool animate);
    // One step towards the target (and the haptic tick); false when already there.
    bool Step(float frameTime);
    // At least one: the gap is divided by it.
    void ClampSpeed();

    int64_t value() const { return m_value; }
    int64_t followValue() const { return m_followValue; }
    float delay() const { return m_valueDelay; }
    bool counting() const { return m_value != m_followValue; }
    void SetHaptics(bool enabled, float timeBetween = 0.2f, HapticType type = HapticType::LIGHT) {
        m_hapticsEnabled = enabled;
        m_timeBetweenHaptics = timeBetween;
        m_hapticType = type;
    }
    void SetSpeed(int interpSpeed, float delay) {
        m_valueInterpSpeed = interpSpeed;
        m_valueDelay = delay;
    }

    // The fields as each counter lists them.
    template <class V>
    void Reflect(V& v) {
        v.Field("m_valueInterpSpeed", m_valueInterpSpeed);
        v.Field("m_valueDelay", m_valueDelay);
        v.Field("m_hapticsEnabled", m_hapticsEnabled);
        v.Field("m_timeBetweenHaptics", m_timeBetweenHaptics);
        v.Field("m_hapticType", m_hapticType);
    }

private:
    int m_valueInterpSpeed = 4;                   // divisor of the remaining gap per step, at least 1
    float m_valueDelay = 0.03f;                   // seconds between steps
    bool m_hapticsEnabled = false;                // a haptic tick while counting
    float m_timeBetweenHaptics = 0.2f;            // seconds; shortest spacing of ticks
    HapticType m_hapticType = HapticType::LIGHT;  // kind of tick
    float m_hapticTimer = 0.0f;                   // seconds gathered towards the next tick
    int64_t m_value = 0;                          // target
    int64_t m_followValue = 0;                    // shown
};

}  // namespace VTUserInterface
