/*
 * Forwards each haptic call to the manager when the reference yields one; without one, triggers
 * and switch changes are dropped and both queries answer false, so callers need no null check of
 * their own.
 */
#include "services/HapticsAccess.h"

namespace VTCore {

void HapticsAccess::Trigger(HapticType type) {
    if (auto* m = m_manager.get()) m->Trigger(type);
}

void HapticsAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                 bool useRealTime) {
    if (auto* m = m_manager.get()) m->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}

bool HapticsAccess::GetSupported() const { return m_manager && m_manager->Supported(); }
bool HapticsAccess::GetEnabled() const { return m_manager && m_manager->Enabled(); }

void HapticsAccess::SetEnabled(bool enabled) {
    if (auto* m = m_manager.get()) m->SetEnabled(enabled);
}

}  // namespace VTCore
