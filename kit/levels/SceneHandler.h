#pragma once
// Loads scenarios (named groups of scenes) additively on top of the main scene and lays their
// pieces out end to end: each piece's SceneRoot places itself at the anchor and moves the anchor
// to its end point. Remembers, per scenario id, the scenes it loaded and the roots they held.
//
//   SceneHandler::Instance()->LoadScenario("level", {"Start", "Street_A", "Finish"}, onLoaded, true);
//   SceneHandler::Instance()->UnloadScenario("level", onUnloaded);
//
// Loads requested in a frame exist before the next frame; the callbacks run one frame later, when
// every root of the scenario has placed and registered itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "services/MonoSingleton.h"

namespace engine {
class AsyncOperation;
}

namespace VTGameplay {

class SceneRoot;

class SceneHandler : public VTCore::Utils::MonoSingleton<SceneHandler> {
public:
    using Callback = std::function<void()>;

    void Init() override {}

    // One scene as scenario `key`: the list form with a one-element list.
    void LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded = nullptr,
                      bool resetPosition = false, bool keepSamePos = false);
    // Every scene of the list, in order, as scenario `key`. keepSamePos starts again at the last
    // scenario's anchor (and wins over resetPosition); resetPosition starts at the origin;
    // otherwise the scenario continues where the last piece ended.
    void LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Callback scenarioLoaded = nullptr,
                      bool resetPosition = false, bool keepSamePos = false);
    // Destroys the scenario's roots and unloads its scenes; the callback runs one frame later.
    void UnloadScenario(const std::string& key, Callback callback = nullptr);
    // Every scenario; the callback runs one frame later.
    void UnloadAll(Callback callback = nullptr);
    // The roots registered for the scenario, in registration order. An id without roots is a
    // caller error: it is logged and the answer is empty.
    const std::vector<engine::Ref<SceneRoot>>& GetAllRootsForScenario(const std::string& scenarioId) const;
    // Called by a SceneRoot when it wakes, after placing itself.
    void RegisterRoot(SceneRoot* newSceneRoot);

    engine::Vector3 OrientationForNextRoot() const { return m_nextRootForward; }
    engine::Vector3 PositionForNextRoot() const { return m_nextRootPosition; }
    engine::Vector3 LastScenarioStartlPosition() const { return m_lastScenarioStartPosition; }
    bool IsUsingOrientation() const { return m_useOrientation; }
    engine::Vector3 sceneStartOffset() const { return m_sceneStartOffset; }
    void SetSceneStartOffset(engine::Vector3 offset) { m_sceneStartOffset = offset; }
    void SetUseOrientation(bool use) { m_useOrientation = use; }

    const std::map<std::string, std::vector<std::string>>& loadedSceneNames() const { return m_loadedSceneNames; }
    const std::map<std::string, std::vector<engine::Ref<SceneRoot>>>& loadedSceneRoots() const {
        return m_loadedSceneRoots;
    }
    const std::string& currentLoadingStage() const { return m_currentLoadingStage; }
    // Whether the scenario's scenes have been requested and not unloaded since.
    bool IsScenarioLoaded(const std::string& key) const { return m_loadedSceneNames.count(key) != 0; }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<SceneHandler>::Reflect(v);
        v.Field("m_sceneStartOffset", m_sceneStartOffset);
        v.Field("m_useOrientation", m_useOrientation);
        v.Field("m_nextRootForward", m_nextRootForward);
        v.Field("m_nextRootPosition", m_nextRootPosition);
        v.Field("m_lastScenarioStartPosition", m_lastScenarioStartPosition);
    }

private:
    engine::Routine CallWhenPlaced(std::vector<std::shared_ptr<engine::AsyncOperation>> ops, Callback callback);
    engine::Routine Unload(bool all, std::string key, Callback callback);
    void UnloadStage(const std::string& key, std::vector<std::shared_ptr<engine::AsyncOperation>>& unloads);
    void Forget(const std::string& key);

    engine::Vector3 m_sceneStartOffset;             // gap added at every scenario start and after every root
    bool m_useOrientation = false;                  // turn each new root to the previous end direction
    engine::Vector3 m_nextRootForward = {0, 0, 1};  // unit direction the next root faces
    engine::Vector3 m_nextRootPosition;             // where the next root's start point goes
    engine::Vector3 m_lastScenarioStartPosition;    // anchor of the latest scenario, before the offset
    std::map<std::string, std::vector<std::string>> m_loadedSceneNames;             // per scenario, load order
    std::map<std::string, std::vector<engine::Ref<SceneRoot>>> m_loadedSceneRoots;  // per scenario, registration order
    std::string m_currentLoadingStage;  // latest requested scenario; roots register under it
    // The engine's load requests per scenario, beside the names: a level may hold the same scene
    // twice, and unloading by name alone would unload the first copy twice and leak the second.
    std::map<std::string, std::vector<std::shared_ptr<engine::AsyncOperation>>> m_loadOperations;
};

}  // namespace VTGameplay
