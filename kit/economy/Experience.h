#pragma once
// XP arithmetic over a level table: XP given raises the level by at most one per call. With
// accumulative XP the total counts up across levels; otherwise it restarts at each level (the
// surplus carries over). At the last entry the level holds: no further level-ups, and the bar
// fills up to the last target and stays full.
#include <cstdint>
#include <string>

#include "kit/economy/ExpData.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class Experience : public VTCore::Utils::BaseBehaviour {
public:
    // Loads the table (unless one was given) and starts at level 0 unless Init ran before.
    void Awake() override;

    // Level `level` (limited to the table) with `currentXP`.
    void Init(int level, int currentXP);
    // True when a level was gained.
    bool GiveXP(int xp);
    // The reward of the current level (the argument is not used).
    int GetReward(int level) const;

    int Level() const { return m_level; }
    int CurrentXP() const { return m_currentXP; }
    int MaxLevel() const { return m_maxLevel; }
    int CurrentXPTarget() const { return m_currentXPTarget; }
    int LastXPTarget() const { return m_lastXPTarget; }
    bool Accumulative() const { return m_accumulativeXP; }
    bool IsInitialized() const { return m_initialized; }
    // Progress through the current level, 0..1 (1 once the last level's target is reached).
    float CurrentXPNormalized() const;

    // A table made in code (before Init).
    void SetXPData(const ExpData& data) {
        m_xpData = data;
        m_dataGiven = true;
    }
    const ExpData& XPData() const { return m_xpData; }
    void SetAccumulativeXP(bool accumulative) { m_accumulativeXP = accumulative; }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::BaseBehaviour::Reflect(v);
        v.Field("m_xpDataPath", m_xpDataPath);
        v.Field("m_accumulativeXP", m_accumulativeXP);
    }

private:
    void EnsureData();
    int Target(int level) const;

    std::string m_xpDataPath = "Data/Experience/ExpData";  // resource path of the level table
    ExpData m_xpData;                                      // the level table
    bool m_dataGiven = false;                              // the table was loaded or given
    bool m_accumulativeXP = true;                          // XP counts up across levels
    bool m_initialized = false;                            // Init ran
    int m_level = 0;                                       // current level = index into the table
    int m_currentXP = 0;                                   // XP held
    int m_currentXPTarget = 0;                             // nextLevelXP of the current level
    int m_lastXPTarget = 0;                                // nextLevelXP of the previous level (0 at level 0)
    int m_maxLevel = 0;                                    // number of entries in the table
};

}  // namespace VTGameplay
