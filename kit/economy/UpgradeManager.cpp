/*
 * Holds the registered upgrades in parallel arrays and answers queries by turning a name into an
 * index, then combining the stored level with the authored data. Upgrades should be registered
 * before Configure, which subscribes to the application's pause and quit events and makes the
 * first offline check. Pausing or quitting stamps the time; resuming or the next Configure
 * measures the absence and may show the popup. Levels, decay and the time stamp live in the Vostel
 * store, while hints and the last upgrade's name exist only in memory.
 */
#include "kit/economy/UpgradeManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "kit/economy/OfflineEarningsPopUp.h"
#include "kit/economy/Saturate.h"
#include "services/CoreEvents.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::UpgradeManager)

namespace VTGameplay {

namespace {

// The wall clock is needed because the stamp is compared across separate runs of the app, where a
// steady clock's origin may differ.
int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A function-local static is built on first use, so the clock can be set at any point of start-up.
// While it is empty, Now falls back to the system clock.
std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock;
    return clock;
}

}  // namespace

// Passing an empty function brings the system clock back.
void UpgradeManager::SetClock(std::function<int64_t()> secondsNow) { Clock() = std::move(secondsNow); }

int64_t UpgradeManager::Now() { return Clock() ? Clock()() : SystemSeconds(); }

int32_t UpgradeManager::ToTimeStamp(int64_t seconds) {
    // Going through unsigned types keeps the low 32 bits: 2147483648 seconds becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

void UpgradeManager::OnDestroy() {
    // The handlers are bound to this object, so they must be removed before it goes away. The flag
    // skips this when Configure never ran.
    if (m_subscribed) {
        VTCore::CoreEvents::HighPriorityApplicationPause.Remove(this, &UpgradeManager::CoreEvents_Pause);
        VTCore::CoreEvents::HighPriorityApplicationQuit.Remove(this, &UpgradeManager::CoreEvents_Quit);
        m_subscribed = false;
    }
    MonoSingleton<UpgradeManager>::OnDestroy();
}

void UpgradeManager::Subscribe() {
    // Keeps a repeated Configure from adding the handlers twice, which would run each of them
    // twice per event.
    if (m_subscribed) return;
    // The start-up component raises these before it writes the store, so the stamp reaches disk
    // with the same save.
    VTCore::CoreEvents::HighPriorityApplicationPause.Add(this, &UpgradeManager::CoreEvents_Pause);
    VTCore::CoreEvents::HighPriorityApplicationQuit.Add(this, &UpgradeManager::CoreEvents_Quit);
    m_subscribed = true;
}

// Shared lookup of the queries by name; callers must test for a negative result before indexing
// the arrays.
int UpgradeManager::Find(const std::string& name, const char* operation) const {
    auto it = m_upgradeIndex.find(name);
    if (it != m_upgradeIndex.end()) return it->second;
    engine::Debug::LogError(std::string("UpgradeManager.") + operation + ": upgrade \"" + name +
                            "\" is not registered");
    return -1;
}

void UpgradeManager::Register(const std::string& name, std::shared_ptr<const UpgradeData> upgradeData,
                              int defaultLevel) {
    // Both rejections happen before anything is changed, so the map and the arrays cannot get out
    // of step.
    if (m_upgradeIndex.count(name)) {
        engine::Debug::LogError("UpgradeManager: upgrade \"" + name + "\" is already registered");
        return;
    }
    if (!upgradeData) {
        engine::Debug::LogError("UpgradeManager: upgrade \"" + name + "\" has no data");
        return;
    }
    // The new index equals the current length of every per-upgrade array. Each array must
    // therefore grow by exactly one entry below, and entries are never removed or reordered.
    int index = m_nUpgrades;
    m_upgradeIndex[name] = index;
    // A stored level comes from outside: a negative one (a damaged save) starts again at 0.
    int level = VTCore::Vostel::GetInt(LEVEL_KEY, defaultLevel, name);
    // A negative defaultLevel is raised to 0 as well. The corrected level is not written back
    // here; the store changes at the next Upgrade.
    m_upgradeLevel.push_back(std::max(level, 0));
    m_upgradeData.push_back(std::move(upgradeData));
    m_upgradeNames.push_back(name);
    m_hintsActive.push_back(false);
    ++m_nUpgrades;
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, std::shared_ptr<const UpgradeData> upgradeData,
                                             int defaultLevel) {
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    // The limits are set here and not by EnableOfflineEarnings; until then both are 0. Calling
    // this before Configure lets its first check find the upgrade.
    m_minTimeAway = MIN_TIME_AWAY;
    m_maxTimeAway = MAX_TIME_AWAY;
    Register(name, std::move(upgradeData), defaultLevel);
}

void UpgradeManager::Configure(bool useLocalisedStrings) {
    m_useLocalisedStrings = useLocalisedStrings;
    // Set before subscribing because the pause and quit handlers ignore events until this is true.
    // Listeners of Configured then find the manager ready and the offline check done.
    m_initialised = true;
    Subscribe();
    if (m_hasOfflineEarnings) CheckOfflineEarnings();
    Configured.Raise();
}

int UpgradeManager::GetLevel(const std::string& name) const {
    int i = Find(name, "GetLevel");
    return i < 0 ? 0 : m_upgradeLevel[i];
}

int64_t UpgradeManager::GetCost(const std::string& name, int level) const {
    int i = Find(name, "GetCost");
    if (i < 0) return 0;
    // A negative level stands for the current one, here and in the other queries that take a
    // level.
    return m_upgradeData[i]->GetCost(level < 0 ? m_upgradeLevel[i] : level);
}

float UpgradeManager::DecayedValue(int index, float value) const {
    const UpgradeData& data = *m_upgradeData[index];
    if (!data.CanDecay()) return value;
    float decay = VTCore::Vostel::GetFloat(DECAY_KEY, 0.0f, m_upgradeNames[index]);
    // With value 20, decay 3 and a range of 5 to 15, the difference 17 is cut to 15. The range
    // applies even while the accumulated decay is still 0.
    return std::clamp(value - decay, data.GetDecayMin(), data.GetDecayMax());
}

float UpgradeManager::GetValue(const std::string& name, int level) const {
    int i = Find(name, "GetValue");
    if (i < 0) return 0.0f;
    // The cap is applied before the decay, so decay is subtracted from the value at the capped
    // level.
    float v = m_upgradeData[i]->GetValue(level < 0 ? m_upgradeLevel[i] : level, true);
    return DecayedValue(i, v);
}

std::string UpgradeManager::GetCostFormatted(const std::string& name, int level, const std::string& format) const {
    int i = Find(name, "GetCostFormatted");
    if (i < 0) return "";
    return m_upgradeData[i]->GetCostFormatted(level < 0 ? m_upgradeLevel[i] : level, format);
}

// The text is built from the plain curve, without the internal cap or the decay, so it can differ
// from GetValue for the same level.
std::string UpgradeManager::GetValueFormatted(const std::string& name, int level) const {
    int i = Find(name, "GetValueFormatted");
    if (i < 0) return "";
    return m_upgradeData[i]->GetValueFormatted(level < 0 ? m_upgradeLevel[i] : level);
}

std::string UpgradeManager::GetName(const std::string& name) const {
    int i = Find(name, "GetName");
    return i < 0 ? "" : m_upgradeData[i]->GetName();
}

int UpgradeManager::GetOrder(const std::string& name) const {
    int i = Find(name, "GetOrder");
    // The fallback is -1 and not 0, because 0 is a real position while a negative order leaves the
    // authored one.
    return i < 0 ? -1 : m_upgradeData[i]->GetOrder();
}

int UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& name) const {
    int i = Find(name, "GetGamesPlayedThisBootForVideoReward");
    return i < 0 ? 0 : m_upgradeData[i]->GetGamesPlayedThisBootBeforeAdsOffered();
}

int UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const {
    int i = Find(name, "GetAttemptsWhilstAvailableBeforeUpgradeHint");
    return i < 0 ? 0 : m_upgradeData[i]->GetAttemptsWhilstAvailableBeforeUpgradeHint();
}

int UpgradeManager::GetFreeUpgradeAfterUpgradingChance(const std::string& name) const {
    int i = Find(name, "GetFreeUpgradeAfterUpgradingChance");
    return i < 0 ? 0 : m_upgradeData[i]->GetFreeUpgradeAfterUpgradingChance();
}

bool UpgradeManager::GetForceUpdateOnHint(const std::string& name) const {
    int i = Find(name, "GetForceUpdateOnHint");
    return i >= 0 && m_upgradeData[i]->GetForceUpgradeOnHint();
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& name) const {
    int i = Find(name, "GetFreeUpgradeAfterUpgrading");
    return i >= 0 && m_upgradeData[i]->GetFreeUpgradeAfterUpgrading();
}

bool UpgradeManager::IsAtLevelCap(const std::string& name) const {
    int i = Find(name, "IsAtLevelCap");
    return i >= 0 && m_upgradeData[i]->IsAtLevelCap(m_upgradeLevel[i]);
}

// Looks the name up without Find, so asking for an unknown name logs nothing.
std::shared_ptr<const UpgradeData> UpgradeManager::GetData(const std::string& name) const {
    auto it = m_upgradeIndex.find(name);
    return it == m_upgradeIndex.end() ? nullptr : m_upgradeData[it->second];
}

std::vector<std::string> UpgradeManager::GetUpgradeNames() const { return m_upgradeNames; }

void UpgradeManager::Upgrade(const std::string& name, bool videoReward) {
    (void)videoReward;
    int i = Find(name, "Upgrade");
    if (i < 0) return;
    // The saturating sum keeps the level at the largest int instead of overflowing to a negative
    // one.
    m_upgradeLevel[i] = Saturate::Add(m_upgradeLevel[i], 1);
    VTCore::Vostel::SetInt(LEVEL_KEY, m_upgradeLevel[i], name);
    // Raised after the level is updated and stored, so listeners that call GetLevel or GetCost see
    // the new level. During the event GetLastUpgradeType still returns the previous name.
    UpgradeUpgraded.Raise(name);
    m_lastUpgrade = name;
}

void UpgradeManager::TryDecay(const std::string& name) {
    int i = Find(name, "TryDecay");
    if (i < 0) return;
    const UpgradeData& data = *m_upgradeData[i];
    if (!data.CanDecay()) return;
    float v = data.GetValue(m_upgradeLevel[i], true);
    float d = VTCore::Vostel::GetFloat(DECAY_KEY, 0.0f, name);
    // The test looks at the value before the step, so the last step may pass the minimum. With
    // value 10, minimum 5 and step 2, the decay grows to 2, 4 and 6 and then stops; DecayedValue
    // reports 5, not 4. A level gained later can raise the value enough for decay to resume.
    if (!(data.GetDecayMin() < v - d)) return;
    VTCore::Vostel::SetFloat(DECAY_KEY, d + data.GetDecayValue(), name);
    VTCore::Vostel::Save();
}

void UpgradeManager::SetUpgradeHintActive(const std::string& name, bool active) {
    int i = Find(name, "SetUpgradeHintActive");
    if (i >= 0) m_hintsActive[i] = active;
}

bool UpgradeManager::AreAllHintsActive() const {
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool b) { return b; });
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type) {
    // A name that is no longer the latest upgrade leaves the record alone.
    if (type == m_lastUpgrade) m_lastUpgrade.clear();
}

void UpgradeManager::ResetOfflineTime() { VTCore::Vostel::SetInt(TIME_STAMP_KEY, ToTimeStamp(Now())); }

int64_t UpgradeManager::SecondsAway() const {
    int64_t now = Now();
    // Without a stored stamp the default is the current time, so a first run counts as 0 seconds
    // away.
    int32_t stamp = VTCore::Vostel::GetInt(TIME_STAMP_KEY, ToTimeStamp(now));
    // Modulo 2^32 and read as signed: right across the 32-bit rollovers for any absence shorter
    // than 68 years, and negative for a stamp ahead of the clock.
    uint32_t diff = static_cast<uint32_t>(ToTimeStamp(now)) - static_cast<uint32_t>(stamp);
    // A stamp of 2147483640 read at 2147483700 gives 60, although the new stamp is negative. A
    // clock turned back by 100 seconds gives -100.
    return static_cast<int32_t>(diff);
}

void UpgradeManager::CheckOfflineEarnings() {
    int64_t away = SecondsAway();
    // The comparison is strict, so exactly 60 seconds earns nothing, and neither does a negative
    // absence.
    if (!(static_cast<float>(away) > m_minTimeAway)) return;
    if (OfflineEarningsPopUp::IsShowing()) return;
    // An absence of 10000 seconds is paid as 7200.
    float time = static_cast<float>(away) > m_maxTimeAway ? m_maxTimeAway : static_cast<float>(away);
    // No level is passed, so the rate is that of the current level, after cap and decay.
    float perMinute = GetValue(m_offlineEarningsKey);
    engine::GameObject* templ = engine::Resources::Load(OFFLINE_EARNINGS_POPUP);
    if (!templ) return;
    engine::GameObject* copy = engine::Instantiate(templ);
    OfflineEarningsPopUp* popup = VTCore::UI::PopUpBase::InitialisePopup<OfflineEarningsPopUp>(copy, nullptr);
    if (!popup) {
        // No core canvas (or a template without the popup): a copy left lying around would keep
        // the popup counted as showing for the rest of the run.
        engine::Debug::LogError(std::string("Offline earnings: \"") + OFFLINE_EARNINGS_POPUP +
                                "\" could not be shown on the core canvas");
        engine::Object::Destroy(copy);
        return;
    }
    popup->Configure(time, perMinute);
}

void UpgradeManager::CoreEvents_Pause(bool paused) {
    // While offline earnings are off, a pause writes no stamp and a resume checks nothing.
    if (!m_hasOfflineEarnings || !m_initialised) return;
    if (paused)
        ResetOfflineTime();
    else
        CheckOfflineEarnings();
}

void UpgradeManager::CoreEvents_Quit() {
    // The stamp left here is what Configure measures against in the next run.
    if (m_hasOfflineEarnings && m_initialised) ResetOfflineTime();
}

}  // namespace VTGameplay
