#pragma once
// One persisted switch of the core logger (stored in the list "debugger_settings").
#include <string>

#include "services/SharedSystems.h"

namespace VTCore {

struct DebuggerSetting {
    SharedSystems::Systems m_debugSystem = SharedSystems::Systems::CORE;  // the logging system (stored as its number)
    bool m_isEnabled = false;                                             // whether its lines are logged

    std::string SystemName() const { return SharedSystems::Name(m_debugSystem); }
    DebuggerSetting Clone() const { return *this; }

    template <class V>
    void Reflect(V& v) {
        v.Field("m_debugSystem", m_debugSystem);
        v.Field("m_isEnabled", m_isEnabled);
    }
};

}  // namespace VTCore
