/*
 * Wraps one haptics manager, handed in as a pointer at construction, behind a small set of calls
 * that tolerate its absence.
 */
#pragma once
#include "services/HapticsManager.h"

namespace VTCore {

// The facade's way to the haptics manager.
class HapticsAccess {
public:
    using HapticType = VTHaptics::Haptics::HapticsManager::HapticType;

    explicit HapticsAccess(VTHaptics::Haptics::HapticsManager* manager) : m_manager(manager) {}

    void Trigger(HapticType type);
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);
    // Can be null, so test the result before using it.
    VTHaptics::Haptics::HapticsManager* manager() const { return m_manager.get(); }

private:
    engine::Ref<VTHaptics::Haptics::HapticsManager> m_manager;  // the "Haptics" object's manager
};

}  // namespace VTCore
