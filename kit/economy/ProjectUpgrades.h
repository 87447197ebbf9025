#pragma once
// The game's own upgrade ids, as registered with the upgrade manager.
class ProjectUpgrades {
public:
    static constexpr const char* OFFLINE_EARNINGS = "offline_earnings";
    static constexpr const char* UPGRADE_EXAMPLE0 = "example_0";
    static constexpr const char* UPGRADE_EXAMPLE1 = "example_1";

    ProjectUpgrades() = delete;
};
