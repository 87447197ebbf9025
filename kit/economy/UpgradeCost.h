#pragma once
// The cost curve of an upgrade and the settings of its purchase hint (authored).
#include <cstdint>
#include <vector>

namespace VTGameplay {

struct UpgradeCost {
    bool exponential = false;                              // cost = initialValue * increaseValue^level
    bool quadratic = false;                                // cost = initialValue + increaseValue * level^2
    int64_t initialValue = 0;                              // cost at level 0 (money, >= 0)
    float increaseValue = 0.0f;                            // growth factor or step of the curve (>= 0)
    int32_t gamesPlayedThisBootBeforeAdsOffered = 0;       // carried; steers nothing here
    int32_t attemptsWhilstAvailableBeforeUpgradeHint = 0;  // affordable starts before the hint; -1: rule off
    int32_t freeUpgradeAfterUpgradingChance = 0;           // percent, 0..100
    bool forceUpgradeOnHint = false;                       // a hint blocks the rest of the screen
    std::vector<float> manualEntry;                        // explicit costs per level; wins when non-empty

    template <class V>
    void Reflect(V& v) {
        v.Field("exponential", exponential);
        v.Field("quadratic", quadratic);
        v.Field("initialValue", initialValue);
        v.Field("increaseValue", increaseValue);
        v.Field("gamesPlayedThisBootBeforeAdsOffered", gamesPlayedThisBootBeforeAdsOffered);
        v.Field("attemptsWhilstAvailableBeforeUpgradeHint", attemptsWhilstAvailableBeforeUpgradeHint);
        v.Field("freeUpgradeAfterUpgradingChance", freeUpgradeAfterUpgradingChance);
        v.Field("forceUpgradeOnHint", forceUpgradeOnHint);
        v.Field("manualEntry", manualEntry);
    }
};

}  // namespace VTGameplay
