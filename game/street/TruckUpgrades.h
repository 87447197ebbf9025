#pragma once
// How the bought upgrades change the truck: its top speed follows the engine upgrade's value
// (x1 + 0.25 a level), the arm's animation speed rises 10 % a level of the second upgrade.
// Without the upgrades registered (a scene without the economy) both are 1.
class TruckUpgrades {
public:
    static constexpr float ARM_SPEED_PER_LEVEL = 0.1f;

    static float TopSpeedMultiplier();
    static float ArmSpeedMultiplier();

    TruckUpgrades() = delete;
};
