#pragma once
// Registers the upgrades a game uses, keeps their levels in the save store
// ("upgrade_manager_upgrade" / name), announces every level gained, applies caps and decay to
// their values, and drives offline earnings: when the app comes back after more than a minute
// away, OfflineEarningsPopUp offers money for the time away (at most MAX_TIME_AWAY), at the rate
// of one designated upgrade's value per minute.
//
// The time stamp "while_away_time_stamp" is a 32-bit int of UTC seconds. It is written as the low
// 32 bits of the clock and compared modulo 2^32, so the absence is right across 2038 (when the
// stored int turns negative) and 2106 as long as it is shorter than 68 years; a stamp ahead of the
// clock (the clock was turned back) pays nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "kit/economy/UpgradeData.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class UpgradeManager : public VTCore::Utils::MonoSingleton<UpgradeManager> {
public:
    using StringDelegate = engine::Delegate<const std::string&>;
    using BasicDelegate = engine::Delegate<>;

    static constexpr float MIN_TIME_AWAY = 60.0f;    // seconds
    static constexpr float MAX_TIME_AWAY = 7200.0f;  // seconds
    static constexpr int MAX_CHANCE_FREE_UPGRADE = 100;
    static constexpr const char* LEVEL_KEY = "upgrade_manager_upgrade";
    static constexpr const char* DECAY_KEY = "upgrade_decay";
    static constexpr const char* TIME_STAMP_KEY = "while_away_time_stamp";
    static constexpr const char* OFFLINE_EARNINGS_POPUP = "Prefabs/Popups/OfflineEarningsPopUp";

    static inline engine::Event<const std::string&> UpgradeUpgraded;  // the upgrade's name
    static inline engine::Event<> Configured;

    void Init() override {}
    void OnDestroy() override;

    // Appends the upgrade with its stored level (default `defaultLevel`). A name registered twice
    // or null data is an error (logged; nothing changes).
    void Register(const std::string& name, std::shared_ptr<const UpgradeData> upgradeData, int defaultLevel = 0);
    // Registers the upgrade whose value is the offline earnings per minute and turns them on.
    void RegisterOfflineEarnings(const std::string& name, std::shared_ptr<const UpgradeData> upgradeData,
                                 int defaultLevel = 0);
    // Marks the manager ready, checks offline earnings when they are on, raises Configured.
    void Configure(bool useLocalisedStrings = false);
    bool Localised() const { return m_useLocalisedStrings; }
    bool IsConfigured() const { return m_initialised; }

    // Every query by name needs a registered name: otherwise it logs an error and answers the
    // type's default (0, "", false).
    bool IsRegistered(const std::string& name) const { return m_upgradeIndex.count(name) > 0; }
    int GetLevel(const std::string& name) const;
    // At `level`, or at the current level when `level` < 0.
    int64_t GetCost(const std::string& name, int level = -1) const;
    // The capped value at `level` (or the current level), less the accumulated decay, clamped to
    // the decay's range when the upgrade decays.
    float GetValue(const std::string& name, int level = -1) const;
    std::string GetCostFormatted(const std::string& name, int level = -1, const std::string& format = "#,##0") const;
    std::string GetValueFormatted(const std::string& name, int level = -1) const;
    std::string GetName(const std::string& name) const;
    int GetOrder(const std::string& name) const;
    int GetGamesPlayedThisBootForVideoReward(const std::string& name) const;
    int GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const;
    int GetFreeUpgradeAfterUpgradingChance(const std::string& name) const;
    bool GetForceUpdateOnHint(const std::string& name) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& name) const;
    bool IsAtLevelCap(const std::string& name) const;
    // The upgrade's data; null for an unregistered name.
    std::shared_ptr<const UpgradeData> GetData(const std::string& name) const;
    // Registered names, in registration order.
    std::vector<std::string> GetUpgradeNames() const;
    int NumberOfUpgrades() const { return m_nUpgrades; }

    // One level more, stored at once; raises UpgradeUpgraded. Charges nothing and checks no cap:
    // the caller pays first. `videoReward` changes nothing.
    void Upgrade(const std::string& name, bool videoReward = false);
    // One decay step (when the upgrade decays and its decayed value is still above the minimum);
    // the store is written out at once.
    void TryDecay(const std::string& name);

    void SetUpgradeHintActive(const std::string& name, bool active);
    // Every registered upgrade's hint is on (also when none is registered).
    bool AreAllHintsActive() const;
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    void LastUpgradePurchasedForVideo(const std::string& type);

    // Stores the current time as the offline time stamp.
    void ResetOfflineTime();
    // Turns offline earnings on or off (the time limits stay).
    void EnableOfflineEarnings(bool enabled) { m_hasOfflineEarnings = enabled; }
    bool HasOfflineEarnings() const { return m_hasOfflineEarnings; }
    const std::string& OfflineEarningsKey() const { return m_offlineEarningsKey; }
    float MinTimeAway() const { return m_minTimeAway; }
    float MaxTimeAway() const { return m_maxTimeAway; }
    // Shows the offline earnings popup when the app was away for more than the minimum (and no
    // such popup is showing), for at most the longest paid absence.
    void CheckOfflineEarnings();
    // Seconds since the stored stamp (default now), modulo 2^32 and signed: negative when the
    // stamp lies ahead of the clock.
    int64_t SecondsAway() const;

    // The clock in UTC seconds since 1970 (default: the system clock); tests set their own.
    static void SetClock(std::function<int64_t()> secondsNow);
    static int64_t Now();
    // `seconds` as the stored 32-bit stamp (its low 32 bits).
    static int32_t ToTimeStamp(int64_t seconds);

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<UpgradeManager>::Reflect(v);
    }

private:
    // The index of a registered name, or -1 with a logged error naming the query.
    int Find(const std::string& name, const char* operation) const;
    float DecayedValue(int index, float value) const;
    void CoreEvents_Pause(bool paused);
    void CoreEvents_Quit();
    void Subscribe();

    std::map<std::string, int> m_upgradeIndex;                      // upgrade name -> index, in registration order
    std::vector<int> m_upgradeLevel;                                // current level per index
    std::vector<std::shared_ptr<const UpgradeData>> m_upgradeData;  // data per index
    std::vector<std::string> m_upgradeNames;                        // name per index
    bool m_useLocalisedStrings = false;                             // set by Configure; carried
    int m_nUpgrades = 0;                                            // number registered
    std::vector<bool> m_hintsActive;                                // whether each upgrade's button shows its hint
    std::string m_offlineEarningsKey;                               // upgrade whose value is earnings per minute
    bool m_initialised = false;                                     // Configure ran
    float m_minTimeAway = 0.0f;                                     // seconds; shortest absence that earns (exclusive)
    float m_maxTimeAway = 0.0f;                                     // seconds; longest absence that is paid
    bool m_hasOfflineEarnings = false;                              // offline earnings on
    std::string m_lastUpgrade;                                      // name of the upgrade most recently levelled
    bool m_subscribed = false;                                      // listening to the core pause and quit events
};

}  // namespace VTGameplay
