/*
 * Keeps a list of per-system logging switches in step with the page's toggles, the logger and the
 * saved list. Config picks the saved list or the defaults and pushes it to the logger. Later a
 * toggle's callback enters through SystemSwitched, which updates list and logger. The bulk actions
 * pass false to each toggle, then call Store once.
 */
#include "debug/DebuggerSettingsDebugPage.h"

#include "debug/DebuggerSettingsScriptable.h"
#include "debug/VostelDebugToggle.h"
#include "engine/core/Reflect.h"
#include "services/Debugger.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

using namespace engine;

namespace VTDebug::DebugMenu {

void DebuggerSettingsDebugPage::Config(const std::string& title) {
    std::unique_ptr<DebuggerSettingsScriptable> asset =
        DebuggerSettingsScriptable::Load(DEBUGGER_SETTINGS_RESOURCES_PATH);
    m_defaultSettings =
        asset ? asset->m_debuggerSettings : DebuggerSettingsScriptable::MakeDefault().m_debuggerSettings;
    // A scene without the start-up services (the demos) runs on the defaults, unsaved.
    if (VTCore::Virovevi::Instance()->HasCore())
        m_debuggerSettings = VTCore::Vostel::GetList<VTCore::DebuggerSetting>(SAVE_KEY);
    // No saved list, or an empty one, gives copies of the defaults; cloning leaves
    // m_defaultSettings unchanged for a later ResetSettings.
    if (m_debuggerSettings.empty())
        for (const auto& s : m_defaultSettings) m_debuggerSettings.push_back(s.Clone());
    // The list has to be filled before this call, because AddFunctionTogglesToList makes one
    // toggle per entry.
    VostelDebugPage::Config(title);
    for (const auto& s : m_debuggerSettings) VTCore::Debugger::SetLoggingEnabled(s.m_isEnabled, s.m_debugSystem);
}

void DebuggerSettingsDebugPage::AddFunctionButtonsToList() {
    m_debugButtons.push_back({"Enable All", [this] { SetAllEnabled(true); }});
    m_debugButtons.push_back({"Disable All", [this] { SetAllEnabled(false); }});
    m_debugButtons.push_back({"Reset Settings", [this] { ResetSettings(); }});
}

void DebuggerSettingsDebugPage::AddFunctionTogglesToList() {
    for (const auto& s : m_debuggerSettings) {
        DebugToggleConfig c;
        c.m_toggleDesc = s.SystemName();
        c.m_callBack = [this](const std::string& name, bool on, bool save) { SystemSwitched(name, on, save); };
        c.m_toggleOnColor = Color::green();
        c.m_toggleOffColor = Color::red();
        c.m_textColour = Color::black();
        c.m_isOn = s.m_isEnabled;
        m_debugToggles.push_back(c);
    }
}

// The name is the toggle's label, made from SystemName(), and serves as the key into the list. A
// name that TryParse rejects never reaches the logger.
void DebuggerSettingsDebugPage::SystemSwitched(const std::string& systemName, bool isOn, bool saveToDisk) {
    for (auto& s : m_debuggerSettings)
        if (s.SystemName() == systemName) {
            s.m_isEnabled = isOn;
            break;
        }
    VTCore::SharedSystems::Systems system;
    if (VTCore::SharedSystems::TryParse(systemName, system)) VTCore::Debugger::SetLoggingEnabled(isOn, system);
    if (saveToDisk) Store();
}

void DebuggerSettingsDebugPage::SetAllEnabled(bool value) {
    for (VostelDebugToggle* t : m_toggleInstances) t->SetToggle(value, false);
    Store();
}

void DebuggerSettingsDebugPage::ResetSettings() {
    m_debuggerSettings.clear();
    for (const auto& s : m_defaultSettings) m_debuggerSettings.push_back(s.Clone());
    // Toggles and settings pair up by index, and the loop stops at the shorter list.
    for (size_t i = 0; i < m_toggleInstances.size() && i < m_debuggerSettings.size(); ++i)
        m_toggleInstances[i]->SetToggle(m_debuggerSettings[i].m_isEnabled, false);
    Store();
}

// Without the core services nothing is written, the same condition under which Config skips
// reading the saved list.
void DebuggerSettingsDebugPage::Store() {
    if (VTCore::Virovevi::Instance()->HasCore()) VTCore::Vostel::SetList(SAVE_KEY, m_debuggerSettings);
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DebuggerSettingsDebugPage)
