#pragma once
// How the bought upgrades change the truck: its top speed follows the engine upgrade's value
// (x1 + 0.25 a level), the arm's animation speed the arm upgrade's (x1 + 0.1 a level). Without
// the upgrades registered (a scene without the economy), or with a value below 1, both are 1.
class TruckUpgrades {
public:
    static float TopSpeedMultiplier();
    static float ArmSpeedMultiplier();

    TruckUpgrades() = delete;
};
