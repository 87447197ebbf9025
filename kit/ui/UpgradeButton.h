#pragma once
// Buys the next level of one upgrade with money: shows its name, level, value and cost, is
// pressable only when the balance covers the cost, shows a hint arrow when the player should be
// nudged to buy, and plays "Default", "Disabled", "Max" and "Press" on its animator.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Text;
class Button;
class GameObject;
}  // namespace engine
namespace VTCore::UI {
class UIAnimator;
}

namespace VTUserInterface {

class UpgradeButton : public VTCore::Utils::BaseBehaviour {
public:
    enum class CostType : int32_t { MONEY = 0 };

    static constexpr const char* ANIM_DEFAULT = "Default";
    static constexpr const char* ANIM_DISABLED = "Disabled";
    static constexpr const char* ANIM_MAX = "Max";
    static constexpr const char* ANIM_PRESS = "Press";
    static constexpr const char* ANIM_VIDEOREWARD = "VideoReward";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;  // seconds the press effect lives
    // Save store keys, with the upgrade's name as sub-key.
    static constexpr const char* KEY_AFFORD_COST = "upgrade_afford_cost";
    static constexpr const char* KEY_PURCHASED = "upgrade_purchased";
    static constexpr const char* KEY_UNAFFORD_COST = "upgrade_unafford_cost";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Button hook.
    void OnPressed() { CoinPurchase(); }
    void CoinPurchase();
    // Refreshes texts, hint and state from the managers; every balance change calls it.
    void UpdateUI();
    void SetOrder();
    void PlayPressAnim();
    void SetToDefaultState();
    void SetMaxLevelVisual();
    bool RandomVideoRewardChance() const;
    bool IsAtLevelCap() const;
    bool HasAnimations() const { return static_cast<bool>(m_uiAnimator); }

    // The bank's event.
    void SimpleBank_MoneyValueChanged(int64_t) { UpdateUI(); }

    const std::string& type() const { return m_type; }
    int64_t upgradeCost() const { return m_upgradeCost; }
    engine::Button* button() const { return m_button.get(); }
    engine::GameObject* hintArrow() const { return m_FTUEUpgradeArrow.get(); }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_levelString", m_levelString);
        v.Field("m_level", m_level);
        v.Field("m_cost", m_cost);
        v.Field("m_name", m_name);
        v.Field("m_value", m_value);
        v.Field("m_button", m_button);
        v.Field("m_type", m_type);
        v.Field("m_FTUEUpgradeArrow", m_FTUEUpgradeArrow);
        v.Field("m_uiBlocker", m_uiBlocker);
        v.Field("m_uiAnimator", m_uiAnimator);
        v.Field("m_onPressVFX", m_onPressVFX);
        v.Field("m_costValueFormat", m_costValueFormat);
        v.Field("m_costType", m_costType);
        v.Action("OnPressed", &UpgradeButton::OnPressed);
        v.Action("PlayPressAnim", &UpgradeButton::PlayPressAnim);
    }

private:
    bool Known() const;
    void SetHint(bool on);
    void Play(const char* state);

    std::string m_levelString = "Level {0}";             // composite format of the level text
    engine::Ref<engine::Text> m_level;                   // level text; optional
    engine::Ref<engine::Text> m_cost;                    // cost text
    engine::Ref<engine::Text> m_name;                    // name text; optional
    engine::Ref<engine::Text> m_value;                   // value text; optional
    engine::Ref<engine::Button> m_button;                // the pressable control
    std::string m_type;                                  // the upgrade's name in the upgrade manager
    engine::Ref<engine::GameObject> m_FTUEUpgradeArrow;  // hint arrow; optional
    engine::Ref<engine::GameObject> m_uiBlocker;         // full-screen blocker for forced hints; optional
    engine::Ref<VTCore::UI::UIAnimator> m_uiAnimator;    // plays the states; optional
    engine::Ref<engine::GameObject> m_onPressVFX;        // effect copied under the button on purchase; optional
    std::string m_costValueFormat;                       // numeric format of the cost; "" = "#,##0"
    int64_t m_upgradeCost = 0;                           // cost of the next level, refreshed by UpdateUI
    CostType m_costType = CostType::MONEY;               // what pays
    bool m_started = false;                              // first activation done
    bool m_reportedUnknown = false;                      // an unregistered m_type was logged once
};

}  // namespace VTUserInterface
