#pragma once
// The "Debug Menu" page: the corner button's visibility, hiding the game's interface, the main
// camera's background colour and a crash test.
#include "debug/VostelDebugPage.h"

namespace VTDebug::DebugMenu {

class VostelDebugButton;

class DebugMenuDebugPage : public VostelDebugPage {
public:
    // Whether the menu's corner button stays visible (the menu reads it when toggled).
    static inline bool s_buttonVisible = true;

    void AddFunctionButtonsToList() override;
    void AddInputFieldsToList() override;
    void AddTextStringsToList() override {}
    void CleanUp() override;

    void ToggleButtonVisible();
    void ToggleAllUI();
    // Parses an HTML colour ("#rgb", "#rrggbbaa", "red"...) into the main camera's background.
    void SetCameraCustomColour(const std::string& text);
    // Reports a test exception through the log stream (what a crash reporter hears) and goes on.
    static void ForceCrash();

    template <class V>
    void Reflect(V& v) {
        VostelDebugPage::Reflect(v);
    }

private:
    VostelDebugButton* m_buttonVisibleButton = nullptr;  // the first button (lives on this page)
};

}  // namespace VTDebug::DebugMenu
