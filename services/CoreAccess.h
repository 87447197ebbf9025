#pragma once
// The core part of the service facade: the save store with use statistics, device settings,
// local notifications, the core UI, network settings and the core input controller. Without a
// store, getters answer the caller's default and setters do nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/SaveDataManager.h"

namespace engine {
class Canvas;
}

namespace VTCore {

namespace Stats {
class UseStatsManager;
}
class DeviceSettings;
class LocalNotificationService;
class NetworkSettingsManager;
class CoreUI;
class CoreInputController;

class CoreAccess {
public:
    CoreAccess();
    ~CoreAccess();

    // Each service is handed over once by the start-up component; all may be absent.
    void SetSaveDataManager(std::unique_ptr<SaveData::SaveDataManager> store);
    void SetUseStats(std::unique_ptr<Stats::UseStatsManager> stats);
    void SetDeviceSettings(std::unique_ptr<DeviceSettings> device);
    void SetLocalNotifications(std::unique_ptr<LocalNotificationService> notifications);
    void SetCoreUI(std::unique_ptr<CoreUI> coreUI);
    void SetNetworkSettings(std::unique_ptr<NetworkSettingsManager> network);
    void SetInputController(std::unique_ptr<CoreInputController> input);

    SaveData::SaveDataManager* GetSaveDataManager() const { return m_store.get(); }
    Stats::UseStatsManager* GetUseStats() const { return m_stats.get(); }
    DeviceSettings* GetDeviceSettings() const { return m_device.get(); }
    LocalNotificationService* GetLocalNotifications() const { return m_notifications.get(); }
    CoreUI* GetCoreUI() const { return m_coreUI.get(); }
    NetworkSettingsManager* GetNetworkSettings() const { return m_network.get(); }
    CoreInputController* GetInputController() const { return m_input.get(); }

    int GetInt(const std::string& key, const std::string& subKey, int defaultValue) const;
    bool GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const;
    float GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const;
    int64_t GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const;
    std::string GetString(const std::string& key, const std::string& subKey, const std::string& defaultValue) const;
    void SetInt(const std::string& key, const std::string& subKey, int value);
    void SetBool(const std::string& key, const std::string& subKey, bool value);
    void SetFloat(const std::string& key, const std::string& subKey, float value);
    void SetLong(const std::string& key, const std::string& subKey, int64_t value);
    void SetString(const std::string& key, const std::string& subKey, const std::string& value);

    template <class T>
    std::vector<T> GetList(const std::string& key, const std::string& subKey) const {
        return m_store ? m_store->GetList<T>(key, subKey) : std::vector<T>();
    }
    template <class T>
    void SetList(const std::string& key, const std::string& subKey, const std::vector<T>& list) {
        if (m_store) m_store->SetList(key, subKey, list);
    }
    template <class K, class V>
    std::map<K, V> GetDictionary(const std::string& key, const std::string& subKey) const {
        return m_store ? m_store->GetDictionary<K, V>(key, subKey) : std::map<K, V>();
    }
    template <class Map>
    void SetDictionary(const std::string& key, const std::string& subKey, const Map& dict) {
        if (m_store) m_store->SetDictionary(key, subKey, dict);
    }

    // Writes every dirty bucket and flushes the preferences store.
    void SaveBucketData();
    void DeleteKey(const std::string& bucketKey, const std::string& subKey);

    // "" without device settings.
    std::string DeviceGetLanguageCode() const;
    std::string DeviceGetRegion() const;
    void CreateLocalPushNotification(int64_t inMilisecons, const std::string& title, const std::string& messageBody,
                                     const std::string& cancelKey);

    // The core UI's information popup (nothing without the core UI or its template).
    void ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText);
    // The core UI canvas; null without one.
    engine::Canvas* GetCanvas() const;
    // Asks network settings to check; always answers true.
    bool CheckForConnectionToPlay(std::function<void()> closedCallback);
    bool IsAirplaneMode() const;

    // Pointer state of a finger this frame; false outside the finger range, while an
    // input-blocking popup is open, or without the core input controller.
    bool GetMouseButtonDown(int fingerIndex) const;
    bool GetMouseButtonUp(int fingerIndex) const;
    bool GetMouseButton(int fingerIndex) const;

private:
    std::unique_ptr<SaveData::SaveDataManager> m_store;         // the save store; null until handed over
    std::unique_ptr<Stats::UseStatsManager> m_stats;            // use statistics
    std::unique_ptr<DeviceSettings> m_device;                   // language, region, vendor id
    std::unique_ptr<LocalNotificationService> m_notifications;  // scheduled local notifications
    std::unique_ptr<CoreUI> m_coreUI;                           // the core canvas and information popup
    std::unique_ptr<NetworkSettingsManager> m_network;          // reachability and the connection check
    std::unique_ptr<CoreInputController> m_input;               // pointer queries with popup blocking
};

}  // namespace VTCore
