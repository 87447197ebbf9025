#pragma once
// The core start-up component (one per run; a second copy destroys itself). On creation it
// initialises, in this order: the core logger, the save store and use statistics, device
// settings, the core UI, input, network settings, local notifications, the core facade access,
// the inert accesses, audio and haptics; then it activates its start-up objects in order. It
// saves the store on every pause and on quit.
#include <vector>

#include "engine/core/Ref.h"
#include "services/AudioInterface.h"
#include "services/BaseBehaviour.h"
#include "services/CoreUIInterface.h"
#include "services/SaveDataInterface.h"

namespace engine {
class GameObject;
}

namespace VTCore {

class CoreAccess;

class Bootstrap : public Utils::BaseBehaviour {
public:
    // What the start-up does first, for tools and tests that run without the component: the
    // store (with the game's buckets unless told otherwise), use statistics, device, network
    // and notification services behind Virovevi.Core, the inert accesses, and audio and haptics
    // accesses without a manager (silent) for the caller to replace.
    static CoreAccess* InitialiseCoreServices(SaveData::SaveDataManager::IDelegate* projectBuckets);
    static CoreAccess* InitialiseCoreServices(bool withProjectBuckets = true);
    static Bootstrap* instance() { return s_instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SetSaveDataInterface(SaveData::SaveDataInterface* i) { m_saveDataInterface = i; }
    void SetAudioInterface(VTAudio::AudioInterface* i) { m_audioInterface = i; }
    void SetCoreUIInterface(CoreUIInterface* i) { m_coreUIInterface = i; }

    template <class V>
    void Reflect(V& v) {
        Utils::BaseBehaviour::Reflect(v);
        v.Field("m_saveDataInterface", m_saveDataInterface);
        v.Field("m_audioInterface", m_audioInterface);
        v.Field("m_coreUIInterface", m_coreUIInterface);
        v.Field("m_inputBlockingPopUps", m_inputBlockingPopUps);
        v.Field("m_startUpObjects", m_startUpObjects);
    }

private:
    void Initialise();
    void Input_BackButtonPressed();

    static inline engine::Ref<Bootstrap> s_instance;  // the live start-up component

    engine::Ref<SaveData::SaveDataInterface> m_saveDataInterface;  // project buckets; default: one on this object
    engine::Ref<VTAudio::AudioInterface> m_audioInterface;         // mixer and sounds; default: one on this object
    engine::Ref<CoreUIInterface> m_coreUIInterface;  // core canvas and popups; default: one on this object
    std::vector<engine::Ref<engine::GameObject>> m_inputBlockingPopUps;  // popup templates that block pointer input
    std::vector<engine::Ref<engine::GameObject>> m_startUpObjects;       // activated in order once all is up
    bool m_initialised = false;                                          // this copy did the start-up
};

}  // namespace VTCore
