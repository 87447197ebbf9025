/*
 * Checks the boot, session, play and install-time figures of UseStatsManager across simulated
 * restarts. Boot saves the previous store, reloads the preferences from disk and builds a new
 * store and manager, so only what was really written survives. Time comes from the fixture's own
 * clock, which tests move by hand. Many checks read the store directly as well, to pin down the
 * keys and the moment a value is written.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "services/CoreEvents.h"
#include "services/UseStatsManager.h"

using VTCore::Stats::UseStatsManager;
using namespace VTCore::SaveData;

namespace {

class UseStatsManagerTest : public ::testing::Test {
protected:
    // One boot of the given version at the given time; the previous boot's store was saved.
    void Boot(const std::string& version) {
        // The first boot of a test has no store yet and starts from the empty folder.
        if (store) {
            store->SaveToDisk();
            ASSERT_TRUE(engine::PlayerPrefs::Save());
            engine::PlayerPrefs::Reload();
        }
        store = savetest::NewStore();
        // The clock reads the member at each call, so changing now moves time for a manager that
        // already exists. The old manager is destroyed only after its store has been replaced, so
        // its destructor must not use that store.
        stats = std::make_unique<UseStatsManager>([this] { return now; }, version);
        stats->Initialise(store.get());
    }

    // Members are destroyed in reverse order: the manager goes first, then the store it was given,
    // and the folder last.
    savetest::PrefsFolder folder;
    int64_t now = 1'700'000'000'000;
    std::unique_ptr<SaveDataManager> store;
    std::unique_ptr<UseStatsManager> stats;
};

}  // namespace

TEST_F(UseStatsManagerTest, BootsCountOverallAndPerVersion) {
    Boot("1.0");
    EXPECT_EQ(stats->GetInstallTime(), now);
    EXPECT_EQ(stats->GetNumberOfBoots(), 1);
    EXPECT_EQ(stats->GetNumberOfBootsThisVersion(), 0) << "reset after the increment on a new version";
    EXPECT_EQ(stats->GetNumberOfSessions(), 0);
    EXPECT_EQ(stats->GetNumberOfSessionsThisVersion(), 0);
    EXPECT_EQ(store->GetString("current_install_version", "", ""), "1.0");
    EXPECT_EQ(store->GetString("original_install_version", "", ""), "1.0");
    EXPECT_FALSE(stats->GetHasBeenUpdated());

    int64_t installed = now;
    now += 3'600'000;
    Boot("1.0");
    EXPECT_EQ(stats->GetNumberOfBoots(), 2);
    // The first boot of a version leaves this counter at 0, so it runs one behind the real number:
    // the second boot of 1.0 gives 1.
    EXPECT_EQ(stats->GetNumberOfBootsThisVersion(), 1);
    EXPECT_EQ(stats->GetInstallTime(), installed) << "kept from the first boot";
    EXPECT_EQ(stats->GetTimeSinceInstallTime(), 3'600'000);

    // Leaving pause is what counts a session; the boots before it added none. The new version then
    // clears the per-version count and keeps the total of 1.
    stats->DoOnApplicationPause(false);
    Boot("1.1");
    EXPECT_EQ(stats->GetNumberOfBoots(), 3);
    EXPECT_EQ(stats->GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(stats->GetNumberOfSessions(), 1);
    EXPECT_EQ(stats->GetNumberOfSessionsThisVersion(), 0);
    EXPECT_TRUE(stats->GetHasBeenUpdated());
    EXPECT_EQ(store->GetString("original_install_version", "", ""), "1.0");
    EXPECT_EQ(store->GetString("current_install_version", "", ""), "1.1");
}

TEST_F(UseStatsManagerTest, SessionsAccumulateTimeAcrossPausesAndResumes) {
    Boot("1.0");
    // Seeds the stored total, so that the sum shows stored time being added to: 1,000 + 90,000 =
    // 91,000 ms. The session clock has been running since Boot.
    store->SetLong("accumulative_session_time", "", 1000);
    now += 90'000;
    EXPECT_EQ(stats->GetAccumulativeSessionTime(), 91'000) << "includes the running session";
    // Pausing writes the running time into the stored total; until then it exists only in the
    // computed value.
    stats->DoOnApplicationPause(true);
    EXPECT_EQ(store->GetLong("accumulative_session_time", "", 0), 91'000);
    EXPECT_EQ(stats->GetLastSessionFinishedTimeStamp(), now);

    now += 60'000;  // time in the background does not count
    stats->DoOnApplicationPause(false);
    EXPECT_EQ(stats->GetNumberOfSessions(), 1);
    EXPECT_EQ(stats->GetNumberOfSessionsThisVersion(), 1);
    EXPECT_EQ(stats->GetSessionStartTime(), now);
    now += 908;
    EXPECT_EQ(stats->GetAccumulativeSessionTime(), 91'908);
    EXPECT_EQ(stats->GetAccumulativeSessionTimeSeconds(), 91);

    // 1,999 ms must read as 1 second, since the value is cut off and not rounded.
    store->SetLong("accumulative_session_time", "", 1999);
    // Resuming discards the 908 ms that were running, which keeps the total at exactly 1,999, and
    // counts as the second session.
    stats->DoOnApplicationPause(false);  // restart the session clock at now
    EXPECT_EQ(stats->GetAccumulativeSessionTimeSeconds(), 1);

    // The counters survive a restart once saved.
    stats->DoOnApplicationPause(true);
    Boot("1.0");
    EXPECT_EQ(stats->GetNumberOfSessions(), 2);
    EXPECT_EQ(stats->GetAccumulativeSessionTime(), 1999);
}

TEST_F(UseStatsManagerTest, PlaysAreCountedAndAnnounced) {
    Boot("1.0");
    int raised = 0;
    auto listener = engine::Delegate<>::FromFunctor(this, [&] { ++raised; });
    VTCore::CoreEvents::NewPlayRecorded.Add(listener);
    stats->RecordANewPlay();
    stats->RecordANewPlay();
    // The event outlives this test while the listener refers to a local variable, so it has to be
    // removed before the test ends.
    VTCore::CoreEvents::NewPlayRecorded.Remove(listener);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(stats->GetNumberOfPlaysThisBoot(), 2);
    EXPECT_EQ(stats->GetTotalNumberOfPlays(), 2);
    Boot("1.0");
    // The count for this boot lives in the manager and starts again at 0; the total comes back
    // from the store.
    EXPECT_EQ(stats->GetNumberOfPlaysThisBoot(), 0);
    EXPECT_EQ(stats->GetTotalNumberOfPlays(), 2);
}

TEST_F(UseStatsManagerTest, DaysSinceInstall) {
    // Calendar days depend on the local time zone, so it is fixed here; tzset makes the change
    // take effect.
    setenv("TZ", "UTC", 1);
    tzset();
    now = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
    Boot("1.0");
    // 26 hours hold one full day, but the date goes from the 14th at 22:13 to the 16th at 00:13,
    // which is two calendar days.
    now += 86'400'000 + 7'200'000;  // a day and two hours later: past midnight twice
    EXPECT_EQ(stats->NumberOfDaysSinceInstall(), 1);
    EXPECT_EQ(stats->NumberOfDaysSinceInstallIgnoringTime(), 2);
    EXPECT_EQ(stats->DateTimeSinceInstall().time_since_epoch().count(), 1'700'000'000'000);
}

// With no store, stored figures read as 0 and writes are dropped without failing. The plays of
// this boot are still counted, because they are kept in memory.
TEST(UseStatsManagerWithoutStoreTest, ReadsZeroAndKeepsNothing) {
    UseStatsManager stats([] { return int64_t{5000}; }, "1.0");
    stats.Initialise(nullptr);
    stats.DoOnApplicationPause(true);
    stats.RecordANewPlay();
    EXPECT_EQ(stats.GetNumberOfBoots(), 0);
    EXPECT_EQ(stats.GetTotalNumberOfPlays(), 0);
    EXPECT_EQ(stats.GetNumberOfPlaysThisBoot(), 1);
}
