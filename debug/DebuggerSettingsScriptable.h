#pragma once
// The authored default switches of the core logger ("DebuggerSettings/DebuggerSettings", JSON);
// without that resource, one disabled switch per logging system, sorted by name.
#include <memory>
#include <string>
#include <vector>

#include "services/DebuggerSetting.h"

namespace VTDebug::DebugMenu {

struct DebuggerSettingsScriptable {
    static constexpr bool DEFAULT_SETTINGS = false;

    std::vector<VTCore::DebuggerSetting> m_debuggerSettings;  // the default switches, in page order

    // Every system (MAX_SYSTEMS included), disabled, sorted by SystemName.
    static DebuggerSettingsScriptable MakeDefault();
    // The authored resource, or nothing when it does not exist or does not parse.
    static std::unique_ptr<DebuggerSettingsScriptable> Load(const std::string& path);

    template <class V>
    void Reflect(V& v) {
        v.Field("m_debuggerSettings", m_debuggerSettings);
    }
};

}  // namespace VTDebug::DebugMenu
