/*
 * Passes Android lookups on to the engine's bridge, with fixed answers for when it was constructed
 * with a null one.
 */
#include "services/AndroidHapticsBridge.h"

#include "engine/platform/AndroidBridge.h"

namespace VTHaptics::Haptics {

AndroidHapticsBridge::AndroidHapticsBridge(engine::AndroidBridge* bridge) : m_bridge(bridge) {}

int AndroidHapticsBridge::GetStaticIntField(const std::string& className, const std::string& fieldName) {
    // Without a bridge every field reads as -1.
    return m_bridge ? m_bridge->GetStaticIntField(className, fieldName) : -1;
}

void AndroidHapticsBridge::CallPlayerViewMethod(const std::string& method, int argument) {
    if (m_bridge) m_bridge->CallPlayerViewMethod(method, argument);
}

int AndroidHapticsBridge::SystemMemorySizeMB() {
    // A null bridge gives the same 0 as an activity that cannot tell.
    return m_bridge ? m_bridge->CallActivityStaticInt("systemMemoryMB", 0) : 0;
}

}  // namespace VTHaptics::Haptics
