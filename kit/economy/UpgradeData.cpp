/*
 * Builds an UpgradeData from JSON text and works out costs and values from its curves. Load reads
 * the resource and hands the text to FromJson, which fills the record, reads the optional decay
 * settings in a second pass and returns the record only if Problem finds nothing. The curve
 * methods then read the settings without checking them again. Records changed through the setters
 * do not pass through Problem unless the caller runs it.
 */
#include "kit/economy/UpgradeData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Resources.h"
#include "kit/economy/Saturate.h"

namespace VTGameplay {

namespace {

bool Finite(float v) { return std::isfinite(v); }

// Reports the first bad entry by index, or an empty string when the whole list passes. An empty
// list passes too, since it only means that a formula is used instead.
std::string CheckEntries(const std::vector<float>& entries, const char* what, bool nonNegative) {
    for (size_t i = 0; i < entries.size(); ++i) {
        // This test must come before the sign test, because a NaN compares false with 0 and would
        // slip through it.
        if (!Finite(entries[i])) return std::string(what) + " entry " + std::to_string(i) + " is not a finite number";
        if (nonNegative && entries[i] < 0.0f)
            return std::string(what) + " entry " + std::to_string(i) + " is negative (" + engine::ToString(entries[i]) +
                   ")";
    }
    return "";
}

// level * level in 32-bit float, truncated to an integer.
int SquaredLevel(int level) {
    // Float products are exact only up to 2^24: level 4097 gives 16785408, not 16785409. The limit
    // is the largest float below 2^31, since converting a larger one to int is undefined; level
    // 46341 already reaches it.
    float f = static_cast<float>(level) * static_cast<float>(level);
    return static_cast<int>(std::min(f, 2147483520.0f));
}

}  // namespace

std::shared_ptr<UpgradeData> UpgradeData::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Upgrade data \"" + path + "\" could not be loaded");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<UpgradeData> data = FromJson(*text, error, path);
    if (!data) engine::Debug::LogError("Upgrade data \"" + path + "\" is unusable: " + error);
    return data;
}

std::shared_ptr<UpgradeData> UpgradeData::FromJson(const std::string& json, std::string& error,
                                                   const std::string& source) {
    auto data = std::make_shared<UpgradeData>();
    if (!engine::JsonUtility::FromJsonOverwrite(json, *data, &error, source)) return nullptr;
    // The decay settings may be absent: only a present, non-null member makes the upgrade decay.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // With exceptions turned off, text that nlohmann cannot parse yields a discarded value, which
    // is not an object, so the decay pass is skipped instead of throwing.
    if (doc.is_object()) {
        auto it = doc.find("m_decayData");
        if (it != doc.end() && !it->is_null()) {
            UpgradeDecayData decay;
            if (!engine::JsonUtility::FromJsonOverwrite(it->dump(), decay, &error, source + " m_decayData"))
                return nullptr;
            // Having settings is not enough for decay to run: CanDecay also needs their enabled
            // flag, which starts out false.
            data->m_decayData = decay;
        }
    }
    // This also clears the caller's error string when the record is sound.
    error = data->Problem();
    if (!error.empty()) return nullptr;
    return data;
}

std::string UpgradeData::Problem() const {
    if (m_cost.initialValue < 0)
        return "the cost's initialValue is negative (" + std::to_string(m_cost.initialValue) + ")";
    if (!Finite(m_cost.increaseValue)) return "the cost's increaseValue is not a finite number";
    if (m_cost.increaseValue < 0.0f)
        return "the cost's increaseValue is negative (" + engine::ToString(m_cost.increaseValue) + ")";
    if (std::string p = CheckEntries(m_cost.manualEntry, "the cost's manual", true); !p.empty()) return p;
    if (m_cost.freeUpgradeAfterUpgradingChance < 0 || m_cost.freeUpgradeAfterUpgradingChance > MAX_CHANCE_FREE_UPGRADE)
        return "freeUpgradeAfterUpgradingChance is not a percentage (" +
               std::to_string(m_cost.freeUpgradeAfterUpgradingChance) + ")";
    if (m_cost.attemptsWhilstAvailableBeforeUpgradeHint < -1)
        return "attemptsWhilstAvailableBeforeUpgradeHint is below -1";
    // Only finiteness is required here, so a value may be negative or shrink with the level,
    // unlike a cost.
    if (!Finite(m_value.initialValue) || !Finite(m_value.increaseValue))
        return "the value curve holds a number that is not finite";
    if (std::string p = CheckEntries(m_value.manualEntry, "the value's manual", false); !p.empty()) return p;
    // maxLevel is checked only while the cap applies; otherwise it is never read.
    if (m_levelCap.isCapped && m_levelCap.maxLevel < 0)
        return "the level cap is negative (" + std::to_string(m_levelCap.maxLevel) + ")";
    if (m_decayData) {
        const UpgradeDecayData& d = *m_decayData;
        if (!Finite(d.minValue) || !Finite(d.maxValue) || !Finite(d.decay))
            return "the decay holds a number that is not finite";
        // UpgradeManager passes both limits to std::clamp, whose behaviour is undefined when the
        // lower one exceeds the upper.
        if (d.minValue > d.maxValue) return "the decay's minValue is above its maxValue";
        if (d.decay < 0.0f) return "the decay step is negative";
    }
    return "";
}

int64_t UpgradeData::GetCost(int level) const {
    level = std::max(level, 0);
    const UpgradeCost& c = m_cost;
    if (!c.manualEntry.empty()) {
        // Levels past the end keep the last cost: with entries 10, 25.9 and 60, level 1 costs 25
        // and level 7 costs 60.
        size_t i = std::min(static_cast<size_t>(level), c.manualEntry.size() - 1);
        return Saturate::TruncToInt64(c.manualEntry[i]);
    }
    if (c.exponential) {
        // With initialValue 100 and increaseValue 1.5, level 3 gives 337.5 and so costs 337. This
        // rule wins when the quadratic flag is set as well.
        float cost = std::pow(c.increaseValue, static_cast<float>(level)) * static_cast<float>(c.initialValue);
        return Saturate::TruncToInt64(cost);
    }
    if (c.quadratic) {
        float cost = c.increaseValue * static_cast<float>(SquaredLevel(level)) + static_cast<float>(c.initialValue);
        return Saturate::TruncToInt64(cost);
    }
    // Rounds halves to even (the default rounding mode): 2.5 -> 2, 3.5 -> 4.
    int64_t step = Saturate::TruncToInt64(std::nearbyint(static_cast<double>(c.increaseValue)));
    // With initialValue 100 and increaseValue 2.5, the step is 2 and level 4 costs 108. A step of
    // 0.5 or less rounds to 0, which keeps the cost flat.
    return Saturate::Add(c.initialValue, Saturate::Mul(step, static_cast<int64_t>(level)));
}

float UpgradeData::GetValue(int level, bool capped) const {
    level = std::max(level, 0);
    // Only an internal cap limits the value: with maxLevel 5, level 8 is worth the same as level
    // 5. The other kind of cap is reported by IsAtLevelCap.
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal) level = std::min(level, m_levelCap.maxLevel);
    const UpgradeValue& v = m_value;
    if (!v.manualEntry.empty()) return v.manualEntry[std::min(static_cast<size_t>(level), v.manualEntry.size() - 1)];
    if (v.exponential) return v.initialValue * std::pow(v.increaseValue, static_cast<float>(level));
    if (v.quadratic) return v.initialValue + v.increaseValue * static_cast<float>(SquaredLevel(level));
    // The step keeps its fraction here, unlike the linear cost: 10 plus 1.5 per level is 16 at
    // level 4.
    return v.initialValue + v.increaseValue * static_cast<float>(level);
}

bool UpgradeData::IsAtLevelCap(int level) const {
    return m_levelCap.isCapped && level >= m_levelCap.maxLevel && !m_levelCap.cappedInternal;
}

std::string UpgradeData::GetCostFormatted(int level, const std::string& formatOption) const {
    return engine::Format(m_costFormat, engine::ToString(GetCost(level), formatOption));
}

std::string UpgradeData::GetValueFormatted(int level) const {
    return engine::Format(m_benefitFormat, engine::ToString(GetValue(level, false)));
}

}  // namespace VTGameplay
