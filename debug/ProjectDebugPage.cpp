/*
 * Fills a debug page with action buttons and three status texts, then keeps those texts current.
 * The two Add methods queue the entries, and CleanUp later finds the created widgets by their
 * position among the grid's children. Only then can OnEnable subscribe to money changes and draw
 * the values; OnDisable undoes the subscription. Clearing the preferences takes two presses, tied
 * together by the deadline in m_confirmUntil, which Update expires.
 */
#include "debug/ProjectDebugPage.h"

#include "debug/DebugMenuDebugPage.h"
#include "debug/VostelDebugButton.h"
#include "debug/VostelDebugText.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {
constexpr const char* kClear = "Clear Player Prefs";
constexpr const char* kConfirm = "Press again to clear ALL player prefs";
}  // namespace

void ProjectDebugPage::AddFunctionButtonsToList() {
    const Color w = Color::white();
    m_debugButtons.push_back({"Force Crash", [] { DebugMenuDebugPage::ForceCrash(); }, Color::red(), w});
    m_debugButtons.push_back({"Give Money", [this] { GiveMoney(); }, Color::green(), w});
    m_debugButtons.push_back({"Offline Earnings", nullptr, Color::green(), w});
    m_debugButtons.push_back({"Unlock All Cosmetics", [this] { UnlockAllCosmetics(); }, Color::green(), w});
    // Must stay the last button added here, because CleanUp takes the last button's position for
    // m_clearButton.
    m_debugButtons.push_back({kClear, [this] { ClearPlayerPrefsPressed(); }, Color::green(), w});
}

// The order matters: CleanUp binds the first three texts after the buttons as money, cosmetics and
// offline value. The base class adds its own texts after them.
void ProjectDebugPage::AddTextStringsToList() {
    m_debugText.push_back({"Money: ", Color::black(), 20, TextAnchor::MiddleCenter});
    m_debugText.push_back({"Cosmetics: ", Color::black(), 20, TextAnchor::MiddleCenter});
    m_debugText.push_back({"Offline Value: ", Color::black(), 20, TextAnchor::MiddleCenter});
    VostelDebugPage::AddTextStringsToList();
}

void ProjectDebugPage::CleanUp() {
    RectTransform* grid = WidgetParent();
    const int buttons = static_cast<int>(m_debugButtons.size());
    // Buttons come first in the grid, then texts. With five buttons, child 4 is the clear button
    // and children 5, 6 and 7 are the texts, so at least eight children are needed; with fewer,
    // nothing is bound.
    if (grid->transform()->childCount() < buttons + 3) return;
    m_clearButton = grid->transform()->GetChild(buttons - 1)->GetComponent<VostelDebugButton>();
    m_moneyText = grid->transform()->GetChild(buttons)->GetComponent<VostelDebugText>();
    m_cosmeticsText = grid->transform()->GetChild(buttons + 1)->GetComponent<VostelDebugText>();
    m_offlineValueText = grid->transform()->GetChild(buttons + 2)->GetComponent<VostelDebugText>();
    // An earlier OnEnable returned without doing anything while the texts were unbound, so it is
    // run again now.
    OnEnable();
}

void ProjectDebugPage::OnEnable() {
    if (!m_moneyText) return;
    if (!m_subscribed) VTGameplay::SimpleBank::MoneyValueChanged.Add(this, &ProjectDebugPage::OnMoneyChanged);
    m_subscribed = true;
    RefreshTexts();
}

// Leaving the page also cancels a pending confirmation, so a single press after coming back can't
// wipe the store.
void ProjectDebugPage::OnDisable() {
    if (m_subscribed) VTGameplay::SimpleBank::MoneyValueChanged.Remove(this, &ProjectDebugPage::OnMoneyChanged);
    m_subscribed = false;
    m_confirmUntil = 0.0f;
    SetClearLabel(kClear);
}

void ProjectDebugPage::Update() {
    // Zero means no question is pending, so the label is reset once per expiry and not every
    // frame.
    if (m_confirmUntil > 0.0f && Time::realtimeSinceStartup() > m_confirmUntil) {
        m_confirmUntil = 0.0f;
        SetClearLabel(kClear);
    }
}

void ProjectDebugPage::OnMoneyChanged(int64_t) { RefreshTexts(); }

void ProjectDebugPage::RefreshTexts() {
    if (!m_moneyText) return;
    m_moneyText->SetText("Money: " + ToString(VTGameplay::SimpleBank::Instance()->Money()));
    auto* cosmetics = VTGameplay::CosmeticManager::Instance();
    std::string equipped = cosmetics->GetClientIDOfCurrentCosmetic();
    m_cosmeticsText->SetText(Format("Cosmetics: {0} of {1} unlocked, equipped: {2}", cosmetics->NumberOfUnlocks(),
                                    cosmetics->GetAllCosmetics().size(), equipped.empty() ? "none" : equipped));
    auto* upgrades = VTGameplay::UpgradeManager::Instance();
    // Asks for the value only when the upgrade is registered; otherwise the text reads "none".
    m_offlineValueText->SetText("Offline Value: " + (upgrades->IsRegistered("offline_earnings")
                                                         ? ToString(upgrades->GetValue("offline_earnings", -1))
                                                         : std::string("none")));
}

// Doesn't refresh the texts itself; they follow when MoneyValueChanged fires.
void ProjectDebugPage::GiveMoney() { VTGameplay::SimpleBank::Instance()->AddMoney(GIFT, "debug"); }

void ProjectDebugPage::UnlockAllCosmetics() {
    VTGameplay::CosmeticManager::Instance()->DebugUnlockAllCosmetics();
    // The page listens to money changes only, so the cosmetics line has to be refreshed by hand.
    RefreshTexts();
}

void ProjectDebugPage::SetClearLabel(const std::string& label) {
    if (m_clearButton) m_clearButton->SetButtonText(label);
}

// Pressed at 100 s, the deadline becomes 105 s, and a press at 103 s clears the store. The time
// isn't compared here: Update sets the deadline back to zero once it has passed, which turns the
// next press into a first one again.
void ProjectDebugPage::ClearPlayerPrefsPressed() {
    if (m_confirmUntil <= 0.0f) {
        m_confirmUntil = Time::realtimeSinceStartup() + CONFIRM_SECONDS;
        SetClearLabel(kConfirm);
        return;
    }
    m_confirmUntil = 0.0f;
    SetClearLabel(kClear);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Debug::Log("Player prefs cleared");
}

ENGINE_REGISTER_COMPONENT(ProjectDebugPage)
