/*
 * Forwards calls to whichever core services have been handed over and gives a neutral answer for
 * an absent one. Ownership arrives through the setters; later calls test the matching pointer
 * before passing their arguments on. Save data goes to the store, pointer queries to the input
 * controller and popups to the core UI. Calls made before the hand-over are not queued: a write is
 * lost and a read gets its fallback.
 */
#include "services/CoreAccess.h"

#include "engine/platform/PlayerPrefs.h"
#include "services/CoreInputController.h"
#include "services/CoreUI.h"
#include "services/DeviceSettings.h"
#include "services/LocalNotificationService.h"
#include "services/NetworkSettingsManager.h"
#include "services/UseStatsManager.h"

namespace VTCore {

// Defined here, where the service headers are included, because the header only forward-declares
// most services and unique_ptr needs the complete type to delete one.
CoreAccess::CoreAccess() = default;
// Members are destroyed in reverse order of declaration, so the input controller goes first and
// the save store last.
CoreAccess::~CoreAccess() = default;

// Handing over a second service destroys the one held before, so raw pointers taken earlier from
// the matching getter then dangle. The same holds for the setters below.
void CoreAccess::SetSaveDataManager(std::unique_ptr<SaveData::SaveDataManager> store) { m_store = std::move(store); }
void CoreAccess::SetUseStats(std::unique_ptr<Stats::UseStatsManager> stats) { m_stats = std::move(stats); }
void CoreAccess::SetDeviceSettings(std::unique_ptr<DeviceSettings> device) { m_device = std::move(device); }
void CoreAccess::SetLocalNotifications(std::unique_ptr<LocalNotificationService> n) { m_notifications = std::move(n); }
void CoreAccess::SetCoreUI(std::unique_ptr<CoreUI> coreUI) { m_coreUI = std::move(coreUI); }
void CoreAccess::SetNetworkSettings(std::unique_ptr<NetworkSettingsManager> network) { m_network = std::move(network); }
void CoreAccess::SetInputController(std::unique_ptr<CoreInputController> input) { m_input = std::move(input); }

// The default is the answer here only without a store; otherwise the store receives it and
// decides. The other typed getters follow the same pattern.
int CoreAccess::GetInt(const std::string& key, const std::string& subKey, int defaultValue) const {
    return m_store ? m_store->GetInt(key, subKey, defaultValue) : defaultValue;
}
bool CoreAccess::GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const {
    return m_store ? m_store->GetBool(key, subKey, defaultValue) : defaultValue;
}
float CoreAccess::GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const {
    return m_store ? m_store->GetFloat(key, subKey, defaultValue) : defaultValue;
}
int64_t CoreAccess::GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const {
    return m_store ? m_store->GetLong(key, subKey, defaultValue) : defaultValue;
}
std::string CoreAccess::GetString(const std::string& key, const std::string& subKey,
                                  const std::string& defaultValue) const {
    return m_store ? m_store->GetString(key, subKey, defaultValue) : defaultValue;
}
void CoreAccess::SetInt(const std::string& key, const std::string& subKey, int value) {
    if (m_store) m_store->SetInt(key, subKey, value);
}
void CoreAccess::SetBool(const std::string& key, const std::string& subKey, bool value) {
    if (m_store) m_store->SetBool(key, subKey, value);
}
void CoreAccess::SetFloat(const std::string& key, const std::string& subKey, float value) {
    if (m_store) m_store->SetFloat(key, subKey, value);
}
void CoreAccess::SetLong(const std::string& key, const std::string& subKey, int64_t value) {
    if (m_store) m_store->SetLong(key, subKey, value);
}
void CoreAccess::SetString(const std::string& key, const std::string& subKey, const std::string& value) {
    if (m_store) m_store->SetString(key, subKey, value);
}

// The store writes first and the preferences are flushed second, so that whatever the store puts
// into the preferences is part of this flush. Without a store the preferences are not flushed
// either.
void CoreAccess::SaveBucketData() {
    if (!m_store) return;
    m_store->SaveToDisk();
    engine::PlayerPrefs::Save();
}

void CoreAccess::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    if (m_store) m_store->DeleteKey(bucketKey, subKey);
}

std::string CoreAccess::DeviceGetLanguageCode() const { return m_device ? m_device->GetLanguageCode() : ""; }
std::string CoreAccess::DeviceGetRegion() const { return m_device ? m_device->GetRegion() : ""; }

void CoreAccess::CreateLocalPushNotification(int64_t inMilisecons, const std::string& title,
                                             const std::string& messageBody, const std::string& cancelKey) {
    if (m_notifications) m_notifications->CreateLocalPushNotification(inMilisecons, title, messageBody, cancelKey);
}

// Without a core UI the callback is dropped uncalled, so a caller must not depend on it to
// continue.
void CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    if (m_coreUI) m_coreUI->ShowInfoPopUp(std::move(closedCallback), overrideBodyText);
}

engine::Canvas* CoreAccess::GetCanvas() const { return m_coreUI ? m_coreUI->GetCanvas() : nullptr; }

bool CoreAccess::CheckForConnectionToPlay(std::function<void()> closedCallback) {
    if (m_network) m_network->CheckCanPlay(std::move(closedCallback));
    return true;
}

// Absent network settings count as not being in airplane mode.
bool CoreAccess::IsAirplaneMode() const { return m_network && m_network->IsInAirplaneMode(); }

bool CoreAccess::GetMouseButtonDown(int fingerIndex) const {
    return m_input && m_input->GetMouseButtonDown(fingerIndex);
}
bool CoreAccess::GetMouseButtonUp(int fingerIndex) const { return m_input && m_input->GetMouseButtonUp(fingerIndex); }
bool CoreAccess::GetMouseButton(int fingerIndex) const { return m_input && m_input->GetMouseButton(fingerIndex); }

}  // namespace VTCore
