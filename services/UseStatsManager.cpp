/*
 * Turns app lifecycle events into persistent usage counters and timestamps, and derives session
 * and install durations from them. The constructor fixes the clock and version and starts timing;
 * Initialise then attaches the store, and before that the stored statistics read as 0 and
 * increments are dropped. Pause folds the running session into the stored total, and resume starts
 * a new session. Values are only set in the store; no method here asks it to save.
 */
#include "services/UseStatsManager.h"

#include <ctime>

#include "engine/platform/Application.h"
#include "services/CoreEvents.h"
#include "services/SaveDataManager.h"

namespace VTCore::Stats {

namespace {
// These strings address values already saved on devices, so changing one makes its statistic start
// again from the default.
constexpr const char* kInstallTime = "stats_install_time";
constexpr const char* kBootCount = "stats_boot_count";
constexpr const char* kBootCountThisVersion = "stats_boot_count_this_version";
constexpr const char* kSessionCount = "stats_session_count";
constexpr const char* kSessionCountThisVersion = "stats_session_count_this_version";
constexpr const char* kSessionFinished = "stats_session_finished_time_stamp";
constexpr const char* kAccumulated = "accumulative_session_time";
constexpr const char* kPlays = "total_number_of_plays";
constexpr const char* kInterstitials = "interstitials_watched";
constexpr const char* kCurrentVersion = "current_install_version";
constexpr const char* kOriginalVersion = "original_install_version";
constexpr int64_t kDayMs = 86400000;

int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Plain integer division rounds towards zero; this rounds down, so times before 1970 land in the
// right second or day. FloorDiv(-1, 1000) is 0 - 1 = -1, while FloorDiv(1500, 1000) stays 1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

UseStatsManager::UseStatsManager(std::function<int64_t()> clock, std::string appVersion)
    : m_clock(clock ? std::move(clock) : std::function<int64_t()>(SystemNowMs)),
      m_appVersion(appVersion.empty() ? engine::Application::version() : std::move(appVersion)) {
    m_sessionStartTime = m_clock();
}

void UseStatsManager::Initialise(SaveData::SaveDataManager* saveDataManager) {
    m_store = saveDataManager;
    if (!m_store) return;
    // Zero stands for "never stored", so the install time is written on the first boot and kept
    // afterwards.
    if (GetStatLong(kInstallTime) == 0) m_store->SetLong(kInstallTime, "", Now());
    IncrementStat(kBootCount);
    IncrementStat(kBootCountThisVersion);
    if (m_store->GetString(kCurrentVersion, "", "") != m_appVersion) {
        // After the increment above, so a new version's first boot counts 0 and the next ones 1, 2, ...
        m_store->SetInt(kSessionCountThisVersion, "", 0);
        m_store->SetInt(kBootCountThisVersion, "", 0);
        m_store->SetString(kCurrentVersion, "", m_appVersion);
    }
    if (m_store->GetString(kOriginalVersion, "", "").empty()) m_store->SetString(kOriginalVersion, "", m_appVersion);
}

void UseStatsManager::DoOnApplicationPause(bool paused) {
    if (paused) {
        int64_t now = Now();
        // Read before the total is overwritten below, because the getter adds the running session
        // to the stored value. With 60000 stored and a session of 5000 ms, 65000 is written.
        int64_t accumulated = GetAccumulativeSessionTime();
        if (m_store) {
            m_store->SetLong(kSessionFinished, "", now);
            m_store->SetLong(kAccumulated, "", accumulated);
        }
    } else {
        IncrementStat(kSessionCount);
        IncrementStat(kSessionCountThisVersion);
        // Restarting here keeps time spent in the background out of the total, and keeps the span
        // stored at pause from being added again.
        m_sessionStartTime = Now();
    }
}

void UseStatsManager::RecordANewPlay() {
    ++m_gamesPlayedThisBoot;
    IncrementStat(kPlays);
    // Raised after both counters have moved, so a listener that reads them sees this play
    // included.
    CoreEvents::NewPlayRecorded.Raise();
}

int UseStatsManager::GetStatInt(const char* key) const { return m_store ? m_store->GetInt(key, "", 0) : 0; }
int64_t UseStatsManager::GetStatLong(const char* key) const { return m_store ? m_store->GetLong(key, "", 0) : 0; }
void UseStatsManager::IncrementStat(const char* key) {
    if (m_store) m_store->SetInt(key, "", m_store->GetInt(key, "", 0) + 1);
}

int UseStatsManager::GetNumberOfBoots() const { return GetStatInt(kBootCount); }
int UseStatsManager::GetNumberOfBootsThisVersion() const { return GetStatInt(kBootCountThisVersion); }
int UseStatsManager::GetNumberOfSessions() const { return GetStatInt(kSessionCount); }
int UseStatsManager::GetNumberOfSessionsThisVersion() const { return GetStatInt(kSessionCountThisVersion); }
int UseStatsManager::GetTotalNumberOfPlays() const { return GetStatInt(kPlays); }
int UseStatsManager::GetInterstitialsWatched() const { return GetStatInt(kInterstitials); }
int64_t UseStatsManager::GetInstallTime() const { return GetStatLong(kInstallTime); }
int64_t UseStatsManager::GetLastSessionFinishedTimeStamp() const { return GetStatLong(kSessionFinished); }
int64_t UseStatsManager::GetTimeSinceSessionStartTime() const { return Now() - m_sessionStartTime; }
int64_t UseStatsManager::GetTimeSinceInstallTime() const { return Now() - GetInstallTime(); }

int64_t UseStatsManager::GetAccumulativeSessionTime() const {
    return GetStatLong(kAccumulated) + Now() - m_sessionStartTime;
}

bool UseStatsManager::GetHasBeenUpdated() const {
    // The original version is written once, so this stays true on later boots too, unless the app
    // returns to that first version.
    return m_appVersion != (m_store ? m_store->GetString(kOriginalVersion, "", "") : std::string());
}

std::chrono::sys_time<std::chrono::milliseconds> UseStatsManager::DateTimeSinceInstall() const {
    // Despite the name this is the moment of installation, not a duration.
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(GetInstallTime()));
}

int64_t UseStatsManager::LocalNowAsCalendar() const {
    int64_t now = Now();
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(now, 1000));
    // The offset comes from the zone rules for this very moment, so daylight saving is included.
    // At UTC+1, tm_gmtoff is 3600 and the result is now + 3600000.
    std::tm local{};
    localtime_r(&seconds, &local);
    return now + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

int UseStatsManager::NumberOfDaysSinceInstall() const {
    return static_cast<int>((LocalNowAsCalendar() - GetInstallTime()) / kDayMs);
}

int UseStatsManager::NumberOfDaysSinceInstallIgnoringTime() const {
    // Counts day boundaries crossed rather than full days. An install value of 82800000 (23:00 on
    // day 0) and a local value of 90000000 (01:00 on day 1) give 1 - 0 = 1, where the method above
    // gives 0.
    return static_cast<int>(FloorDiv(LocalNowAsCalendar(), kDayMs) - FloorDiv(GetInstallTime(), kDayMs));
}

}  // namespace VTCore::Stats
