#pragma once
// Counts how the player uses the app: boots, sessions, plays, accumulated session time, the
// install time and the application versions seen. Every value lives in the save store's bucket
// "BUCKET_USE_STATS"; times are UTC epoch milliseconds stored as decimal text.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace VTCore::SaveData {
class SaveDataManager;
}

namespace VTCore::Stats {

class UseStatsManager {
public:
    static constexpr const char* TRIGGER_TYPE_SESSION_COUNT = "session_count";
    static constexpr const char* TRIGGER_TYPE_BOOT_COUNT = "boot_count";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_INSTALL = "time_since_install";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_SESSION_START = "time_since_session_start";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_LAST_OFFER = "time_since_last_offer";

    // `clock` answers "now" in UTC epoch milliseconds (default: the system clock); `appVersion`
    // is the running application version (default: the build's).
    explicit UseStatsManager(std::function<int64_t()> clock = {}, std::string appVersion = {});

    // Boot bookkeeping, once per run right after the store has loaded.
    void Initialise(SaveData::SaveDataManager* saveDataManager);
    // Session bookkeeping on every pause (true) and resume (false).
    void DoOnApplicationPause(bool paused);
    void RecordANewPlay();

    int GetNumberOfBoots() const;
    int GetNumberOfBootsThisVersion() const;
    int GetNumberOfSessions() const;
    int GetNumberOfSessionsThisVersion() const;
    int GetTotalNumberOfPlays() const;
    int GetInterstitialsWatched() const;
    int GetNumberOfPlaysThisBoot() const { return m_gamesPlayedThisBoot; }
    int64_t GetInstallTime() const;
    int64_t GetLastSessionFinishedTimeStamp() const;
    int64_t GetSessionStartTime() const { return m_sessionStartTime; }
    int64_t GetTimeSinceSessionStartTime() const;
    int64_t GetTimeSinceInstallTime() const;
    // Stored accumulated time plus the running session, in milliseconds.
    int64_t GetAccumulativeSessionTime() const;
    int64_t GetAccumulativeSessionTimeSeconds() const { return GetAccumulativeSessionTime() / 1000; }
    // The running version differs from the one of the first boot.
    bool GetHasBeenUpdated() const;
    std::chrono::sys_time<std::chrono::milliseconds> DateTimeSinceInstall() const;
    int NumberOfDaysSinceInstall() const;
    int NumberOfDaysSinceInstallIgnoringTime() const;

    int64_t Now() const { return m_clock(); }
    const std::string& appVersion() const { return m_appVersion; }

private:
    int GetStatInt(const char* key) const;
    int64_t GetStatLong(const char* key) const;
    void IncrementStat(const char* key);
    // Local wall-clock now as a plain calendar value in milliseconds (no time-zone meaning).
    int64_t LocalNowAsCalendar() const;

    SaveData::SaveDataManager* m_store = nullptr;  // the save store; null until Initialise
    std::function<int64_t()> m_clock;              // UTC epoch milliseconds
    std::string m_appVersion;                      // the running application version
    int m_gamesPlayedThisBoot = 0;                 // plays recorded since this boot
    int64_t m_sessionStartTime = 0;                // epoch ms; construction time, then every resume
};

}  // namespace VTCore::Stats
