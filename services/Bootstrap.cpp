/*
 * Builds the core services and hands them to the Virovevi facade, which the rest of the code
 * reaches them through. There are two ways in: the component's Awake leads to the full Initialise,
 * while the static InitialiseCoreServices sets up a smaller, silent set without a scene object.
 * Services that depend on the store or the core UI receive plain pointers, so those two are
 * created first and then owned by CoreAccess. Later the component relays back-button, pause and
 * quit signals and triggers the saves.
 */
#include "services/Bootstrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "services/AudioAccess.h"
#include "services/AudioManager.h"
#include "services/CoreAccess.h"
#include "services/CoreEvents.h"
#include "services/CoreInputController.h"
#include "services/CoreUI.h"
#include "services/Debugger.h"
#include "services/DeviceSettings.h"
#include "services/HapticsAccess.h"
#include "services/LocalNotificationService.h"
#include "services/NetworkSettingsManager.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/UseStatsManager.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

namespace VTCore {

namespace {
// Stateless adapter that lets the static start-up use the game's buckets without a
// SaveDataInterface component.
class GameBuckets : public SaveData::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<SaveData::BucketBase>>& out) override {
        SaveData::ProjectSaveDataInterface::AppendProjectBuckets(out);
    }
};

// The store with use statistics, device, network and notifications; the UI and input are added by the caller.
std::unique_ptr<CoreAccess> CreateCore(SaveData::SaveDataManager::IDelegate* projectBuckets, CoreUI* coreUI) {
    auto core = std::make_unique<CoreAccess>();
    auto store = std::make_unique<SaveData::SaveDataManager>();
    // The store must be initialised before statistics and device settings, which are given a
    // pointer to it.
    store->Initialise(projectBuckets);
    auto stats = std::make_unique<Stats::UseStatsManager>();
    stats->Initialise(store.get());
    auto device = std::make_unique<DeviceSettings>();
    device->Initialise(store.get());
    auto network = std::make_unique<NetworkSettingsManager>();
    network->Initialise(coreUI);
    // Moving the unique_ptr changes the owner, not the object's address, so the store pointers
    // handed out above stay valid.
    core->SetSaveDataManager(std::move(store));
    core->SetUseStats(std::move(stats));
    core->SetDeviceSettings(std::move(device));
    core->SetNetworkSettings(std::move(network));
    core->SetLocalNotifications(std::make_unique<LocalNotificationService>());
    return core;
}
}  // namespace

CoreAccess* Bootstrap::InitialiseCoreServices(SaveData::SaveDataManager::IDelegate* projectBuckets) {
    Debugger::Initialise();
    Virovevi* facade = Virovevi::Instance();
    // There is no core UI on this path, so the network settings are initialised with null.
    facade->SetCore(CreateCore(projectBuckets, nullptr));
    facade->CreateInertAccesses();
    // Silent until a caller installs real ones: sounds and pulses go nowhere.
    facade->SetAudio(std::make_unique<AudioAccess>(nullptr));
    facade->SetHaptics(std::make_unique<HapticsAccess>(nullptr));
    // The facade owns the core; the caller only borrows this pointer.
    return facade->Core();
}

CoreAccess* Bootstrap::InitialiseCoreServices(bool withProjectBuckets) {
    // Static, so the delegate outlives this call and the store may go on holding its address.
    static GameBuckets buckets;
    // This picks the pointer overload, not itself: a conversion to a base pointer ranks above one
    // from pointer to bool.
    return InitialiseCoreServices(withProjectBuckets ? &buckets : nullptr);
}

void Bootstrap::Awake() {
    // A copy that is already being destroyed does not count as live, so a new one can take over
    // from it. A rejected copy returns before Initialise, which leaves m_initialised false and its
    // later callbacks idle.
    if (Bootstrap* live = s_instance.get(); live && live != this && !live->IsDestroying()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
    if (engine::World* w = engine::World::Current()) w->MoveToPersistentScene(gameObject());
    Initialise();
}

void Bootstrap::Initialise() {
    // An interface set beforehand, by setter or by a reflected field, wins; the component lookup
    // only fills an empty one.
    if (!m_saveDataInterface) m_saveDataInterface = GetComponent<SaveData::SaveDataInterface>();
    if (!m_audioInterface) m_audioInterface = GetComponent<VTAudio::AudioInterface>();
    if (!m_coreUIInterface) m_coreUIInterface = GetComponent<CoreUIInterface>();

    // 1. the core logger
    Debugger::Initialise();
    // 2. the save store and use statistics
    auto store = std::make_unique<SaveData::SaveDataManager>();
    store->Initialise(m_saveDataInterface.get());
    auto stats = std::make_unique<Stats::UseStatsManager>();
    stats->Initialise(store.get());
    // 3. device settings
    auto device = std::make_unique<DeviceSettings>();
    device->Initialise(store.get());
    // 4. the core UI
    auto coreUI = std::make_unique<CoreUI>();
    coreUI->Initialise(m_coreUIInterface.get());
    // 5. input
    auto input = std::make_unique<CoreInputController>();
    input->SetInputBlockingPopUps(m_inputBlockingPopUps);
    // Paired with the Remove in OnDestroy, which m_initialised guards.
    engine::Input::backButtonPressed.Add(this, &Bootstrap::Input_BackButtonPressed);
    // 6. network settings
    auto network = std::make_unique<NetworkSettingsManager>();
    // Needs the core UI, so it comes after step 4 and before coreUI is moved into the core below.
    network->Initialise(coreUI.get());
    // 7. local notifications
    auto notifications = std::make_unique<LocalNotificationService>();
    // 8. the core facade access
    auto core = std::make_unique<CoreAccess>();
    // From here the local unique_ptrs are empty; further access has to go through the core.
    core->SetSaveDataManager(std::move(store));
    core->SetUseStats(std::move(stats));
    core->SetDeviceSettings(std::move(device));
    core->SetCoreUI(std::move(coreUI));
    core->SetInputController(std::move(input));
    core->SetNetworkSettings(std::move(network));
    core->SetLocalNotifications(std::move(notifications));
    Virovevi* facade = Virovevi::Instance();
    facade->SetCore(std::move(core));
    // 9. the inert accesses
    facade->CreateInertAccesses();
    // 10. audio
    auto audio = std::make_unique<VTAudio::AudioManager>();
    audio->Initialise(m_audioInterface.get());
    // The audio manager is owned by its access, whereas the haptics manager below is a component
    // living on its own object, and its access gets a plain pointer.
    facade->SetAudio(std::make_unique<AudioAccess>(std::move(audio)));
    // 11. haptics, beside this object
    engine::GameObject* hapticsObject = engine::GameObject::Create("Haptics");
    hapticsObject->transform()->SetParent(transform()->parent(), false);
    // A haptics object without a parent is a root of its own, so it does not follow this object to
    // the persistent scene and has to be moved separately.
    if (engine::World* w = engine::World::Current(); w && !transform()->parent())
        w->MoveToPersistentScene(hapticsObject);
    auto* haptics = hapticsObject->AddComponent<VTHaptics::Haptics::HapticsManager>();
    haptics->Initialise();
    facade->SetHaptics(std::make_unique<HapticsAccess>(haptics));
    // Set before the start-up objects wake: by then every service is in the facade, and pause,
    // quit and destroy are handled from here on.
    m_initialised = true;
    // 12. the start-up objects, in order
    for (auto& object : m_startUpObjects)
        if (object) object->SetActive(true);
}

void Bootstrap::OnDestroy() {
    Utils::BaseBehaviour::OnDestroy();
    // Only the copy that completed the start-up has subscribed, so a rejected duplicate has
    // nothing to remove.
    if (m_initialised) engine::Input::backButtonPressed.Remove(this, &Bootstrap::Input_BackButtonPressed);
}

void Bootstrap::Input_BackButtonPressed() { CoreEvents::SystemBackPressed.Raise(); }

void Bootstrap::OnApplicationPause(bool paused) {
    if (!m_initialised) return;
    // The order matters: listeners and statistics run first, so the values they change are part of
    // the save that follows. On resume (paused is false) both are told but nothing is saved.
    CoreEvents::HighPriorityApplicationPause.Raise(paused);
    if (CoreAccess* core = Virovevi::Instance()->Core())
        if (Stats::UseStatsManager* stats = core->GetUseStats()) stats->DoOnApplicationPause(paused);
    if (paused) Vostel::Save();
}

void Bootstrap::OnApplicationQuit() {
    if (!m_initialised) return;
    // Listeners come before the save here too, so their last changes are included.
    CoreEvents::HighPriorityApplicationQuit.Raise();
    Vostel::Save();
}

}  // namespace VTCore

ENGINE_REGISTER_COMPONENT(VTCore::Bootstrap)
