/*
 * Checks that each system's logging switch mutes its plain lines and warnings but lets errors
 * through, and that system names convert to enum values and back. The switches are static and
 * outlive a test, so Initialise is called both before and after they are changed.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "services/Debugger.h"
#include "services/DebuggerSetting.h"

using VTCore::Debugger;
using VTCore::SharedSystems;

TEST(DebuggerTest, PerSystemSwitchesSilenceLinesButNotErrors) {
    Debugger::Initialise();
    engine::LogCapture log;
    Debugger::SetLoggingEnabled(false, SharedSystems::Systems::AUDIO);
    Debugger::Log(SharedSystems::Systems::AUDIO, "audio line");
    Debugger::LogWarning(SharedSystems::Systems::AUDIO, "audio warning");
    // A different system's line must still appear, which shows that the switch is not a global
    // one.
    Debugger::Log(SharedSystems::Systems::SAVE_DATA, "save line");
    Debugger::LogError(SharedSystems::Systems::AUDIO, "audio error");
    EXPECT_FALSE(log.Contains("audio line"));
    EXPECT_FALSE(log.Contains("audio warning"));
    EXPECT_TRUE(log.Contains("save line"));
    EXPECT_TRUE(log.Contains("audio error"));
    Debugger::Initialise();
    EXPECT_TRUE(Debugger::IsLoggingEnabled(SharedSystems::Systems::AUDIO)) << "start-up turns every system on";
}

TEST(DebuggerTest, SystemNamesRoundTripIncludingTheCount) {
    for (int i = 0; i < SharedSystems::COUNT; ++i) {
        auto system = static_cast<SharedSystems::Systems>(i);
        // Every value below COUNT has to parse back to itself, so a system added without a
        // matching name fails here with its index.
        SharedSystems::Systems back{};
        ASSERT_TRUE(SharedSystems::TryParse(SharedSystems::Name(system), back)) << i;
        EXPECT_EQ(back, system);
    }
    SharedSystems::Systems unused{};
    EXPECT_FALSE(SharedSystems::TryParse("audio", unused)) << "exact names only";
    VTCore::DebuggerSetting setting{SharedSystems::Systems::MAX_SYSTEMS, true};
    EXPECT_EQ(setting.Clone().SystemName(), "MAX_SYSTEMS");
}
