/*
 * Turns seconds away and a per-minute rate into a payout, displays it and credits it to the bank
 * at most once. Configure has to run before the continue button is pressed, because the amount is
 * 0 until then. A static flag shared by all instances goes up in Awake and Configure and down on
 * collection or destruction.
 */
#include "kit/economy/OfflineEarningsPopUp.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "kit/economy/Saturate.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::OfflineEarningsPopUp)

namespace VTGameplay {

namespace {
// Constructing the static g_registrar registers a hook that clears the showing flag, which as a
// static would otherwise outlive its world.
struct Registrar {
    Registrar() {
        engine::World::RegisterModule(
            {"offline_earnings_popup", nullptr, [](engine::World&) { OfflineEarningsPopUp::ResetShowing(); }, 1003});
    }
} g_registrar;
}  // namespace

void OfflineEarningsPopUp::Awake() {
    VTCore::UI::PopUpBase::Awake();
    s_isShowing = true;
}

void OfflineEarningsPopUp::Configure(float time, float earningsPerMinute) {
    // Halves to even (the default rounding mode); NaN pays nothing.
    double perMinute = std::isnan(earningsPerMinute) ? 0.0 : std::nearbyint(static_cast<double>(earningsPerMinute));
    // Integer division drops the unfinished minute: 150 seconds count as 2 minutes, and a rate of
    // 2.5, rounded to 2, then pays 4.
    int64_t minutes = Saturate::TruncToInt64(std::isnan(time) ? 0.0 : static_cast<double>(time)) / 60;
    int64_t amount = Saturate::Mul(Saturate::TruncToInt64(perMinute), minutes);
    m_amount = Saturate::ClampToInt32(amount);
    if (engine::Text* text = m_amountUI.get())
        text->SetText(m_symbol + engine::ToString(m_amount, m_earnedAmountFormat));
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnContinueButtonPressed() {
    if (m_collected) return;
    // Set before paying, so a listener of the bank's money event that calls back in here cannot
    // collect twice.
    m_collected = true;
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->ResetOfflineTime();
    if (SimpleBank* bank = SimpleBank::Instance()) bank->AddMoney(m_amount, "offline_earnings");
    Close();
    s_isShowing = false;
}

void OfflineEarningsPopUp::OnDestroy() {
    // However the popup goes (the back key, a scene change), the next absence can be offered.
    s_isShowing = false;
    VTCore::UI::PopUpBase::OnDestroy();
}

}  // namespace VTGameplay
