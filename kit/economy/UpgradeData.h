#pragma once
// One upgrade as authored: how a level turns into the cost of the next level and into a value
// (the benefit, such as offline earnings per minute), with an optional level cap and an optional
// slow decay of the value. Loaded from a JSON record under the resources ("Data/Upgrades/...").
//
// Cost of the next level at `level`, first rule that applies (32-bit float unless said):
//   manual entries:  entry[min(level, n - 1)], truncated toward zero
//   exponential:     increaseValue^level * initialValue, truncated
//   quadratic:       increaseValue * trunc(level * level) + initialValue, truncated
//   linear:          initialValue + round_half_even(increaseValue) * level, in 64-bit integers
// Value at `level`: the same shapes over the value record (no truncation); with `capped` and an
// internal cap the level is first limited to maxLevel. Costs saturate at the 64-bit limits.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/economy/UpgradeCost.h"
#include "kit/economy/UpgradeDecayData.h"
#include "kit/economy/UpgradeLevelCap.h"
#include "kit/economy/UpgradeValue.h"

namespace VTGameplay {

class UpgradeData {
public:
    static constexpr int MAX_CHANCE_FREE_UPGRADE = 100;

    // The record at resource path `path` (e.g. "Data/Upgrades/offline_earnings"), checked; null
    // with one logged error naming the path when it is missing, unreadable or impossible.
    static std::shared_ptr<UpgradeData> Load(const std::string& path);
    // The record in `json` (the file's text), checked; null with the problem in `error`.
    static std::shared_ptr<UpgradeData> FromJson(const std::string& json, std::string& error,
                                                 const std::string& source = "upgrade");
    // What makes the record impossible (a negative cost, a NaN, a negative cap...); "" when sound.
    std::string Problem() const;

    int64_t GetCost(int level) const;
    float GetValue(int level, bool capped) const;
    bool IsAtLevelCap(int level) const;
    bool CanDecay() const { return m_decayData && m_decayData->enabled; }
    // m_costFormat with {0} := GetCost(level) written with the numeric format `formatOption`.
    std::string GetCostFormatted(int level, const std::string& formatOption = "#,##0") const;
    // m_benefitFormat with {0} := GetValue(level, false) in the general format of a float.
    std::string GetValueFormatted(int level) const;

    void SetUpgradeCostObject(const UpgradeCost& cost) { m_cost = cost; }
    void SetUpgradeLevelCapObject(const UpgradeLevelCap& cap) { m_levelCap = cap; }
    void SetDecaySettings(const std::optional<UpgradeDecayData>& decay) { m_decayData = decay; }
    void SetUpgradeValueObject(const UpgradeValue& value) { m_value = value; }
    void SetCostFormatString(const std::string& format) { m_costFormat = format; }
    void SetBenefitFormatString(const std::string& format) { m_benefitFormat = format; }
    void SetName(const std::string& name) { m_name = name; }
    void SetFreeUpgradeAfterUpgrading(bool on) { m_freeUpgradeAfterUpgrading = on; }
    void SetOrder(int order) { m_order = order; }

    const std::string& GetName() const { return m_name; }
    int GetOrder() const { return m_order; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    // The decay settings; 0 when there are none.
    float GetDecayMin() const { return m_decayData ? m_decayData->minValue : 0.0f; }
    float GetDecayMax() const { return m_decayData ? m_decayData->maxValue : 0.0f; }
    float GetDecayValue() const { return m_decayData ? m_decayData->decay : 0.0f; }
    int GetGamesPlayedThisBootBeforeAdsOffered() const { return m_cost.gamesPlayedThisBootBeforeAdsOffered; }
    int GetAttemptsWhilstAvailableBeforeUpgradeHint() const { return m_cost.attemptsWhilstAvailableBeforeUpgradeHint; }
    int GetFreeUpgradeAfterUpgradingChance() const { return m_cost.freeUpgradeAfterUpgradingChance; }
    bool GetForceUpgradeOnHint() const { return m_cost.forceUpgradeOnHint; }
    const std::string& GetCostFormat() const { return m_costFormat; }
    const std::string& GetBenefitFormat() const { return m_benefitFormat; }
    const UpgradeCost& GetUpgradeCostObject() const { return m_cost; }
    const UpgradeValue& GetUpgradeValueObject() const { return m_value; }
    const UpgradeLevelCap& GetUpgradeLevelCapObject() const { return m_levelCap; }
    const std::optional<UpgradeDecayData>& GetDecaySettings() const { return m_decayData; }

    // The record's file form; the decay settings are read separately (they may be absent).
    template <class V>
    void Reflect(V& v) {
        v.Field("m_costFormat", m_costFormat);
        v.Field("m_benefitFormat", m_benefitFormat);
        v.Field("m_name", m_name);
        v.Field("m_cost", m_cost);
        v.Field("m_value", m_value);
        v.Field("m_levelCap", m_levelCap);
        v.Field("m_freeUpgradeAfterUpgrading", m_freeUpgradeAfterUpgrading);
        v.Field("m_order", m_order);
    }

private:
    std::string m_costFormat = "${0}";            // composite format of the cost text
    std::string m_benefitFormat = "{0}s";         // composite format of the value text
    std::string m_name = "override me";           // display name
    UpgradeCost m_cost;                           // cost curve and hint settings
    UpgradeValue m_value;                         // value curve
    UpgradeLevelCap m_levelCap;                   // cap settings
    std::optional<UpgradeDecayData> m_decayData;  // decay settings; may be absent
    bool m_freeUpgradeAfterUpgrading = false;     // carried; steers nothing here
    int m_order = -1;                             // position among upgrade buttons; < 0 keeps the authored one
};

}  // namespace VTGameplay
