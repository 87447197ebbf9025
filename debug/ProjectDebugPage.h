#pragma once
// The game's own page, titled with the product name: money and cosmetics at a glance, a money
// gift, unlocking every cosmetic, and wiping the preferences store (asked twice).
#include <cstdint>
#include <string>

#include "debug/VostelDebugPage.h"

namespace VTDebug::DebugMenu {
class VostelDebugButton;
class VostelDebugText;
}  // namespace VTDebug::DebugMenu

class ProjectDebugPage : public VTDebug::DebugMenu::VostelDebugPage {
public:
    static constexpr int64_t GIFT = 10000;
    // Seconds the "Clear Player Prefs" confirmation waits for the second press.
    static constexpr float CONFIRM_SECONDS = 5.0f;

    void AddFunctionButtonsToList() override;
    void AddTextStringsToList() override;
    void CleanUp() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GiveMoney();
    void UnlockAllCosmetics();
    // First press asks for confirmation; a second press within CONFIRM_SECONDS wipes the store.
    void ClearPlayerPrefsPressed();
    void RefreshTexts();
    bool confirmPending() const { return m_confirmUntil > 0.0f; }

    template <class V>
    void Reflect(V& v) {
        VostelDebugPage::Reflect(v);
    }

private:
    void OnMoneyChanged(int64_t money);
    void SetClearLabel(const std::string& label);

    VTDebug::DebugMenu::VostelDebugText* m_moneyText = nullptr;         // "Money: ..." (on this page)
    VTDebug::DebugMenu::VostelDebugText* m_cosmeticsText = nullptr;     // unlocked and equipped cosmetics
    VTDebug::DebugMenu::VostelDebugText* m_offlineValueText = nullptr;  // "Offline Value: ..."
    VTDebug::DebugMenu::VostelDebugButton* m_clearButton = nullptr;     // "Clear Player Prefs"
    float m_confirmUntil = 0.0f;  // real time until which a second press clears; 0: not asked
    bool m_subscribed = false;    // listening to the bank
};
