/*
 * Splits setup into two steps: Awake registers the upgrades and Start calls Configure, so this
 * component's own upgrades are in the manager by then. Both steps do nothing when there is no
 * manager instance. A named entry is registered even when its record fails to load, with InertData
 * in its place.
 */
#include "kit/economy/UpgradeSetup.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "kit/economy/UpgradeData.h"
#include "kit/economy/UpgradeManager.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::UpgradeSetup)

namespace VTGameplay {

std::shared_ptr<UpgradeData> UpgradeSetup::InertData() {
    auto data = std::make_shared<UpgradeData>();
    UpgradeLevelCap cap;
    cap.isCapped = true;
    cap.maxLevel = 0;
    data->SetUpgradeLevelCapObject(cap);
    return data;
}

void UpgradeSetup::Awake() {
    UpgradeManager* manager = UpgradeManager::Instance();
    if (!manager) return;
    // The load result travels beside the record because, after the substitution, the pointer is
    // never null and can no longer show a failed load.
    auto load = [](const UpgradeEntry& entry) {
        std::shared_ptr<const UpgradeData> data = UpgradeData::Load(entry.m_dataPath);
        return std::make_pair(data != nullptr, data ? data : InertData());
    };
    // An empty name here means the scene has no such upgrade, so it is passed over silently, while
    // the loop below logs one as an error.
    if (!m_offlineEarnings.m_name.empty()) {
        auto [loaded, data] = load(m_offlineEarnings);
        // Without its record there is no rate to pay at: the upgrade stays, earnings stay off.
        if (loaded)
            manager->RegisterOfflineEarnings(m_offlineEarnings.m_name, data, m_offlineEarnings.m_defaultLevel);
        else
            manager->Register(m_offlineEarnings.m_name, data, m_offlineEarnings.m_defaultLevel);
    }
    for (const UpgradeEntry& entry : m_upgrades) {
        if (entry.m_name.empty()) {
            engine::Debug::LogError("UpgradeSetup: the upgrade of \"" + entry.m_dataPath +
                                    "\" has no name; it is left out");
            continue;
        }
        auto [loaded, data] = load(entry);
        (void)loaded;
        manager->Register(entry.m_name, data, entry.m_defaultLevel);
    }
}

void UpgradeSetup::Start() {
    if (UpgradeManager* manager = UpgradeManager::Instance()) manager->Configure(m_useLocalisedStrings);
}

}  // namespace VTGameplay
