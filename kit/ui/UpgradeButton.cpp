/*
 * Drives an upgrade button from three sources: UpgradeManager for level, cost and cap, SimpleBank
 * for the balance, and the save store for what the hint depends on. UpdateUI is the central
 * refresh, run on start, on later activations, on balance changes and after a purchase. It also
 * caches m_upgradeCost, which CoinPurchase charges and SetToDefaultState compares with the
 * balance, so it has to run after a level change and before either of them.
 */
#include "kit/ui/UpgradeButton.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/UIAnimator.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

using VTCore::Vostel;
using VTGameplay::SimpleBank;
using VTGameplay::UpgradeManager;

namespace VTUserInterface {

namespace {
int64_t Balance() {
    SimpleBank* bank = SimpleBank::Instance();
    // Without a bank the balance counts as 0, so an upgrade that costs anything is out of reach.
    return bank ? bank->Money() : 0;
}
}  // namespace

void UpgradeButton::Awake() { SimpleBank::MoneyValueChanged.Add(this, &UpgradeButton::SimpleBank_MoneyValueChanged); }

void UpgradeButton::OnDestroy() {
    SimpleBank::MoneyValueChanged.Remove(this, &UpgradeButton::SimpleBank_MoneyValueChanged);
    BaseBehaviour::OnDestroy();
}

bool UpgradeButton::Known() const {
    UpgradeManager* manager = UpgradeManager::Instance();
    return manager && manager->IsRegistered(m_type);
}

void UpgradeButton::Start() {
    // Set even for an unknown upgrade, so later activations refresh the button and pick up a
    // registration made since.
    m_started = true;
    if (!Known()) {
        UpdateUI();
        return;
    }
    UpgradeManager* manager = UpgradeManager::Instance();
    if (engine::Text* t = m_name.get()) t->SetText(manager->GetName(m_type));
    SetOrder();
    m_upgradeCost = manager->GetCost(m_type);
    // Counts starts at which the upgrade is affordable, not balance changes. Done before UpdateUI
    // so that the hint sees this one too.
    if (Balance() >= m_upgradeCost) Vostel::IncrementAndSetInt(KEY_AFFORD_COST, m_type, 1);
    UpdateUI();
}

void UpgradeButton::OnEnable() {
    if (m_started) UpdateUI();
}

void UpgradeButton::SetOrder() {
    if (!Known()) return;
    const int order = UpgradeManager::Instance()->GetOrder(m_type);
    if (order >= 0) transform()->SetSiblingIndex(order);
}

void UpgradeButton::Play(const char* state) {
    if (VTCore::UI::UIAnimator* a = m_uiAnimator.get()) a->PlayAnimation(state);
}

bool UpgradeButton::IsAtLevelCap() const { return Known() && UpgradeManager::Instance()->IsAtLevelCap(m_type); }

void UpgradeButton::UpdateUI() {
    if (!Known()) {
        // A button for an upgrade nobody registered cannot buy anything; said once, not per refresh.
        if (!m_reportedUnknown) {
            engine::Debug::LogError("UpgradeButton '" + name() + "': no upgrade named '" + m_type + "' is registered");
            m_reportedUnknown = true;
        }
        if (engine::Button* b = m_button.get()) b->SetInteractable(false);
        return;
    }
    UpgradeManager* manager = UpgradeManager::Instance();
    // Levels count from 0 in the manager and from 1 on screen: level 0 reads "Level 1" in the
    // default format.
    const int displayedLevel = manager->GetLevel(m_type) + 1;
    m_upgradeCost = manager->GetCost(m_type);
    const int64_t balance = Balance();

    if (engine::Text* t = m_cost.get())
        t->SetText(manager->GetCostFormatted(m_type, -1, m_costValueFormat.empty() ? "#,##0" : m_costValueFormat));
    if (engine::Text* t = m_value.get()) t->SetText(manager->GetValueFormatted(m_type));
    if (engine::Text* t = m_level.get()) t->SetText(engine::Format(m_levelString, displayedLevel));

    const bool atCap = manager->IsAtLevelCap(m_type);
    if (m_FTUEUpgradeArrow) {
        const int c = Vostel::GetInt(KEY_AFFORD_COST, 0, m_type);
        const int d = manager->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_type);
        const bool purchased = Vostel::GetBool(KEY_PURCHASED, false, m_type);
        // Before the first purchase the hint shows whenever the cost is covered. After it, with d
        // = 3, it waits until three affordable starts have been counted; with -1 it stays off.
        SetHint(!atCap && balance >= m_upgradeCost && (!purchased || (d != -1 && c >= d)));
    }

    if (atCap) {
        // Leaves before the affordability check, which would play Default or Disabled over Max.
        SetMaxLevelVisual();
        return;
    }
    if (m_costType == CostType::MONEY) {
        const bool affordable = balance >= m_upgradeCost;
        if (engine::Button* b = m_button.get()) b->SetInteractable(affordable);
        Play(affordable ? ANIM_DEFAULT : ANIM_DISABLED);
    }
}

// Needs a known upgrade and an arrow, both checked by UpdateUI. The manager is told first because
// the blocker then follows its answer about all hints.
void UpgradeButton::SetHint(bool on) {
    UpgradeManager* manager = UpgradeManager::Instance();
    manager->SetUpgradeHintActive(m_type, on);
    m_FTUEUpgradeArrow->SetActive(on);
    if (m_uiBlocker && manager->GetForceUpdateOnHint(m_type)) m_uiBlocker->SetActive(manager->AreAllHintsActive());
}

void UpgradeButton::CoinPurchase() {
    engine::Button* b = m_button.get();
    // Purchase is asked last, so an unknown or capped upgrade never reaches the bank.
    if (!Known() || IsAtLevelCap() || !SimpleBank::Instance()->Purchase(m_upgradeCost)) {
        if (b) b->SetInteractable(false);
        return;
    }
    VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
    if (audio && audio->AudioSoundList()) Vostel::PlayOneShotSFX(audio->AudioSoundList()->UpgradeButton, 1.0f, 2, 1.0f);
    // This counter and the purchased flag below must change before UpdateUI, which decides the
    // hint from them.
    Vostel::SetInt(KEY_AFFORD_COST, 0, m_type);
    if (engine::GameObject* vfx = m_onPressVFX.get()) {
        engine::GameObject* copy = engine::Instantiate(vfx);
        copy->transform()->SetParent(transform(), false);
        copy->SetActive(true);
        engine::Object::Destroy(copy, VFX_PRESS_SPAWN_TIME);
    }
    UpgradeManager::Instance()->Upgrade(m_type, false);
    Vostel::SetInt(KEY_UNAFFORD_COST, 0, m_type);
    if (!Vostel::GetBool(KEY_PURCHASED, false, m_type)) Vostel::SetBool(KEY_PURCHASED, true, m_type);
    UpdateUI();
    // UpdateUI has cached the next level's cost by now: with 80 left and a cost of 100 the button
    // goes to Disabled.
    if (HasAnimations()) {
        if (IsAtLevelCap())
            SetMaxLevelVisual();
        else
            SetToDefaultState();
    }
}

void UpgradeButton::PlayPressAnim() {
    VTCore::UI::UIAnimator* a = m_uiAnimator.get();
    if (!a) return;
    // The callback holds a Ref instead of this, so it does nothing if the button is gone when the
    // animation ends.
    engine::Ref<UpgradeButton> self(this);
    a->PlayAnimation(ANIM_PRESS, [self] {
        if (UpgradeButton* button = self.get()) button->SetToDefaultState();
    });
}

void UpgradeButton::SetToDefaultState() { Play(Balance() < m_upgradeCost ? ANIM_DISABLED : ANIM_DEFAULT); }

void UpgradeButton::SetMaxLevelVisual() {
    if (engine::Button* b = m_button.get()) b->SetInteractable(false);
    if (HasAnimations()) Play(ANIM_MAX);
}

bool UpgradeButton::RandomVideoRewardChance() const {
    if (!Known()) return false;
    // A chance of 25 passes for rolls below 25; a chance of 0 never passes.
    return engine::Random::Range(0, 100) < UpgradeManager::Instance()->GetFreeUpgradeAfterUpgradingChance(m_type);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::UpgradeButton)
