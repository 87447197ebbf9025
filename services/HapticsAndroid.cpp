/*
 * Pulses by calling the player view through the bridge with a constant fetched at construction;
 * without a bridge it reports no support and does nothing.
 */
#include "services/HapticsAndroid.h"

namespace VTHaptics::Haptics {

HapticsAndroid::HapticsAndroid(std::shared_ptr<IBridge> bridge) : m_bridge(std::move(bridge)) {
    if (m_bridge)
        HapticFeedbackConstantsKey = m_bridge->GetStaticIntField("android.view.HapticFeedbackConstants", "VIRTUAL_KEY");
}

bool HapticsAndroid::IsSupported() { return m_bridge && m_bridge->SystemMemorySizeMB() > 1023; }

void HapticsAndroid::Trigger(int) {
    if (m_bridge) m_bridge->CallPlayerViewMethod("performHapticFeedback", HapticFeedbackConstantsKey);
}

}  // namespace VTHaptics::Haptics
