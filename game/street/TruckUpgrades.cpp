/*
 * Reads the truck's two speed multipliers from UpgradeManager on every call and stores nothing, so
 * a changed upgrade value shows at the next call. Each function falls back to 1 when the manager
 * or its upgrade is absent.
 */
#include "game/street/TruckUpgrades.h"

#include <algorithm>
#include <cmath>

#include "kit/economy/ProjectUpgrades.h"
#include "kit/economy/UpgradeManager.h"

using VTGameplay::UpgradeManager;

float TruckUpgrades::TopSpeedMultiplier() {
    if (!UpgradeManager::Exist()) return 1.0f;
    UpgradeManager* m = UpgradeManager::Instance();
    if (!m || !m->IsRegistered(ProjectUpgrades::UPGRADE_EXAMPLE0)) return 1.0f;
    float v = m->GetValue(ProjectUpgrades::UPGRADE_EXAMPLE0);
    // An inert or broken record is worth 0: the truck keeps its own speed rather than stopping.
    return std::isfinite(v) && v >= 1.0f ? v : 1.0f;
}

float TruckUpgrades::ArmSpeedMultiplier() {
    if (!UpgradeManager::Exist()) return 1.0f;
    UpgradeManager* m = UpgradeManager::Instance();
    if (!m || !m->IsRegistered(ProjectUpgrades::UPGRADE_EXAMPLE1)) return 1.0f;
    float v = m->GetValue(ProjectUpgrades::UPGRADE_EXAMPLE1);
    return std::isfinite(v) && v >= 1.0f ? v : 1.0f;
}
