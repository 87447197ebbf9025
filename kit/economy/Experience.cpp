/*
 * Tracks a level and its XP against a table of targets. Init loads the table if needed and sets
 * the level, and GiveXP then moves the level and both cached targets together, so that
 * CurrentXPNormalized can work from them without reading the table.
 */
#include "kit/economy/Experience.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "kit/economy/Saturate.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::Experience)

namespace VTGameplay {

void Experience::Awake() {
    if (!m_initialized) Init(0, 0);
}

void Experience::EnsureData() {
    if (m_dataGiven) return;
    // Set before loading, so a failed load is not tried again and the empty table stays.
    m_dataGiven = true;
    m_xpData = ExpData::Load(m_xpDataPath, m_accumulativeXP);
}

int Experience::Target(int level) const {
    if (level < 0 || level >= static_cast<int>(m_xpData.levelData.size())) return 0;
    return m_xpData.levelData[static_cast<size_t>(level)].nextLevelXP;
}

void Experience::Init(int level, int currentXP) {
    EnsureData();
    m_maxLevel = static_cast<int>(m_xpData.levelData.size());
    // The inner max keeps the upper bound at 0 for an empty table; std::clamp requires that it not
    // be below the lower one.
    m_level = std::clamp(level, 0, std::max(m_maxLevel - 1, 0));
    m_currentXP = currentXP;
    m_currentXPTarget = Target(m_level);
    m_lastXPTarget = m_level > 0 ? Target(m_level - 1) : 0;
    m_initialized = true;
}

bool Experience::GiveXP(int xp) {
    if (!m_initialized) Init(0, 0);
    // True only for an empty table, as Init limits the level to the last entry; the XP is then not
    // counted.
    if (m_level >= m_maxLevel) return false;
    m_currentXP = Saturate::Add(m_currentXP, xp);
    if (m_currentXP < m_currentXPTarget) return false;
    // The last level holds: XP keeps counting but no level is gained.
    if (m_level >= m_maxLevel - 1) return false;
    // With a target of 100, 90 XP plus 30 leaves 20 at the new level; accumulative XP stays at
    // 120.
    if (!m_accumulativeXP) m_currentXP -= m_currentXPTarget;
    m_level += 1;
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = Target(m_level);
    return true;
}

int Experience::GetReward(int level) const {
    (void)level;
    if (m_level < 0 || m_level >= static_cast<int>(m_xpData.levelData.size())) return 0;
    return m_xpData.levelData[static_cast<size_t>(m_level)].reward;
}

float Experience::CurrentXPNormalized() const {
    if (m_maxLevel == 0) return 0.0f;
    float progress;
    if (m_accumulativeXP) {
        int span = m_currentXPTarget - m_lastXPTarget;
        progress = span > 0 ? static_cast<float>(m_currentXP - m_lastXPTarget) / static_cast<float>(span) : 1.0f;
    } else {
        progress =
            m_currentXPTarget > 0 ? static_cast<float>(m_currentXP) / static_cast<float>(m_currentXPTarget) : 1.0f;
    }
    // Only the last level collects XP beyond its target: its bar stays full.
    if (m_level >= m_maxLevel - 1) progress = std::min(progress, 1.0f);
    return progress;
}

}  // namespace VTGameplay
