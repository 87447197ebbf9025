#pragma once
// The "Debugger Settings" page: one persisted switch per logging system of the core logger.
#include <string>
#include <vector>

#include "debug/VostelDebugPage.h"
#include "services/DebuggerSetting.h"

namespace VTDebug::DebugMenu {

class DebuggerSettingsDebugPage : public VostelDebugPage {
public:
    static constexpr const char* DEBUGGER_SETTINGS_RESOURCES_PATH = "DebuggerSettings/DebuggerSettings";
    static constexpr const char* SAVE_KEY = "debugger_settings";

    void Config(const std::string& title) override;
    void AddFunctionButtonsToList() override;
    void AddFunctionTogglesToList() override;
    void AddTextStringsToList() override {}

    void SystemSwitched(const std::string& systemName, bool isOn, bool saveToDisk);
    void SetAllEnabled(bool value);
    void ResetSettings();

    const std::vector<VTCore::DebuggerSetting>& debuggerSettings() const { return m_debuggerSettings; }

    template <class V>
    void Reflect(V& v) {
        VostelDebugPage::Reflect(v);
    }

private:
    void Store();

    std::vector<VTCore::DebuggerSetting> m_debuggerSettings;  // the live switches
    std::vector<VTCore::DebuggerSetting> m_defaultSettings;   // the settings asset's list
};

}  // namespace VTDebug::DebugMenu
