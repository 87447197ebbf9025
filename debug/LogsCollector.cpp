/*
 * Buffers log messages in arrival order from Activate until destruction, with the subscription
 * flag making repeated calls harmless.
 */
#include "debug/LogsCollector.h"

#include "engine/core/Reflect.h"

using namespace engine;

namespace VTDebug::DebugMenu {

void LogsCollector::Activate() {
    if (m_active) return;
    m_active = true;
    Debug::logMessageReceived.Add(this, &LogsCollector::OnLog);
}

void LogsCollector::OnDestroy() {
    if (!m_active) return;
    m_active = false;
    Debug::logMessageReceived.Remove(this, &LogsCollector::OnLog);
}

void LogsCollector::OnLog(const std::string& message, const std::string& stack, LogType type) {
    m_logs.push_back({message, stack, type});
    // Each call adds one message, so one pop restores the limit: message 4001 drops the first.
    if (m_logs.size() > MAX_LOGS) m_logs.pop_front();
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::LogsCollector)
