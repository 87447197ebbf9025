#pragma once
// The scene's list of upgrades: on creation it loads each UpgradeData record and registers it
// with the upgrade manager (the offline earnings upgrade through RegisterOfflineEarnings); on
// first activation it configures the manager, which checks offline earnings. A record that does
// not load is reported once with its path and registered as a capped upgrade worth nothing, so
// that buttons and queries by its name keep working.
#include <memory>
#include <string>
#include <vector>

#include "services/BaseBehaviour.h"

namespace VTGameplay {

class UpgradeData;

class UpgradeSetup : public VTCore::Utils::BaseBehaviour {
public:
    struct UpgradeEntry {
        std::string m_name;      // the upgrade's name in the manager (a ProjectUpgrades id)
        std::string m_dataPath;  // resource path of its UpgradeData record
        int m_defaultLevel = 0;  // level before anything is stored

        template <class V>
        void Reflect(V& v) {
            v.Field("m_name", m_name);
            v.Field("m_dataPath", m_dataPath);
            v.Field("m_defaultLevel", m_defaultLevel);
        }
    };

    void Awake() override;
    void Start() override;

    // The list in code (before the object wakes), for setups made without a scene file.
    void SetUpgrades(const UpgradeEntry& offlineEarnings, const std::vector<UpgradeEntry>& upgrades) {
        m_offlineEarnings = offlineEarnings;
        m_upgrades = upgrades;
    }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::BaseBehaviour::Reflect(v);
        v.Field("m_offlineEarnings", m_offlineEarnings);
        v.Field("m_upgrades", m_upgrades);
        v.Field("m_useLocalisedStrings", m_useLocalisedStrings);
    }

    // The record a failed load is replaced by: capped at level 0, free, worth nothing.
    static std::shared_ptr<UpgradeData> InertData();

private:
    UpgradeEntry m_offlineEarnings;        // the upgrade paying offline earnings; no name: none
    std::vector<UpgradeEntry> m_upgrades;  // the other upgrades, in registration order
    bool m_useLocalisedStrings = false;    // passed to Configure
};

}  // namespace VTGameplay
