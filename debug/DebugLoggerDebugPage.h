#pragma once
// The "Logger" page: the log in a dark panel with hold-to-scroll halves and a scrollbar, and the
// options Go To Top, Go To Bottom, Save Logs (to DebugLogs.txt under the persistent data folder)
// and the on-screen console switch.
#include <string>

#include "debug/DebugLogger.h"
#include "debug/OnScreenDebugConsole.h"
#include "debug/VostelDebugPage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class DebugLoggerDebugPage : public VostelDebugPage {
public:
    static constexpr float MENU_OPTIONS_HEIGHT = 80.0f;
    static constexpr const char* LOGS_FILE_NAME = "DebugLogs.txt";

    void Config(const std::string& title) override;
    void AddTextStringsToList() override {}
    void OnEnable() override;
    void OnDisable() override;

    void Scroll(int step);
    void GoToTop();
    void GoToBottom();
    // Writes the whole log over DebugLogs.txt (atomically); false, and an error logged, on failure.
    bool SaveLogs();
    void ToggleOnScreenConsole();
    void UpdateLog();
    void UpdateScrollbar();
    // Where SaveLogs writes.
    static std::string LogsPath();

    engine::Text* loggerText() const { return m_loggerText.get(); }
    DebugLogger* debugLogger() const { return m_debugLogger.get(); }
    OnScreenDebugConsole* onScreenConsole() const { return m_onScreenDebugConsole.get(); }
    engine::Scrollbar* scrollbar() const { return m_loggerScrollbar.get(); }
    bool onScreenConsoleEnabled() const { return m_onScreenConsoleEnabled; }

    template <class V>
    void Reflect(V& v) {
        VostelDebugPage::Reflect(v);
        v.Field("m_onScreenConsoleEnabled", m_onScreenConsoleEnabled);
    }

private:
    void BuildLoggerUI();
    void SaveLogsPressed() { SaveLogs(); }

    engine::Ref<engine::Text> m_loggerText;                    // the page's log text
    engine::Ref<DebugLogger> m_debugLogger;                    // on the debug menu object
    engine::Ref<engine::GameObject> m_loggerPanel;             // the dark panel
    engine::Ref<engine::Scrollbar> m_loggerScrollbar;          // where the window is in the log
    engine::Ref<OnScreenDebugConsole> m_onScreenDebugConsole;  // on the debug menu object
    bool m_onScreenConsoleEnabled = false;                     // the console shows over the game
    engine::Ref<engine::Text> m_onScreenToggleText;            // label of the console button
    bool m_subscribed = false;                                 // listening to the logger
};

}  // namespace VTDebug::DebugMenu
