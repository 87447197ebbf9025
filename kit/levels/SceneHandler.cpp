#include "kit/levels/SceneHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "kit/levels/SceneRoot.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(VTGameplay::SceneHandler)

namespace VTGameplay {

void SceneHandler::LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded,
                                bool resetPosition, bool keepSamePos) {
    LoadScenario(key, std::vector<std::string>{scene}, std::move(sceneLoaded), resetPosition, keepSamePos);
}

void SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Callback scenarioLoaded,
                                bool resetPosition, bool keepSamePos) {
    m_currentLoadingStage = key;
    if (keepSamePos) {
        m_nextRootPosition = m_lastScenarioStartPosition;
    } else if (resetPosition) {
        m_nextRootPosition = Vector3::zero();
        m_lastScenarioStartPosition = Vector3::zero();
    } else {
        m_lastScenarioStartPosition = m_nextRootPosition;
    }
    m_nextRootPosition = m_nextRootPosition + m_sceneStartOffset;
    for (const std::string& name : scenes) {
        m_loadedSceneNames[key].push_back(name);
        // Names are not checked here: the engine reports a scene it cannot load.
        m_loadOperations[key].push_back(SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive));
    }
    StartRoutine(CallWhenPlaced(m_loadOperations[key], std::move(scenarioLoaded)));
}

Routine SceneHandler::CallWhenPlaced(std::vector<std::shared_ptr<AsyncOperation>> ops, Callback callback) {
    // Asked for inside a frame, the loads are done at its end and this runs in the next one. Asked
    // for between frames, the first wait ends before the loads are carried out: wait once more, so
    // that the callback never sees a scenario whose roots are not placed yet.
    co_await NextFrame();
    auto pending = [&ops] {
        for (const auto& op : ops)
            if (op && !op->isDone()) return true;
        return false;
    };
    while (pending()) co_await NextFrame();
    if (callback) callback();
}

void SceneHandler::UnloadScenario(const std::string& key, Callback callback) {
    StartRoutine(Unload(false, key, std::move(callback)));
}

void SceneHandler::UnloadAll(Callback callback) { StartRoutine(Unload(true, std::string(), std::move(callback))); }

Routine SceneHandler::Unload(bool all, std::string key, Callback callback) {
    std::vector<std::shared_ptr<AsyncOperation>> unloads;
    if (all) {
        for (const auto& entry : m_loadedSceneNames) UnloadStage(entry.first, unloads);
        m_loadedSceneNames.clear();
        m_loadedSceneRoots.clear();
        m_loadOperations.clear();
    } else {
        UnloadStage(key, unloads);
        Forget(key);
    }
    // As with loads: asked for between frames, the first wait ends before the unloads are done.
    co_await NextFrame();
    auto pending = [&unloads] {
        for (const auto& op : unloads)
            if (op && !op->isDone()) return true;
        return false;
    };
    while (pending()) co_await NextFrame();
    if (callback) callback();
}

void SceneHandler::Forget(const std::string& key) {
    m_loadedSceneNames.erase(key);
    m_loadedSceneRoots.erase(key);
    m_loadOperations.erase(key);
}

void SceneHandler::UnloadStage(const std::string& key, std::vector<std::shared_ptr<AsyncOperation>>& unloads) {
    // A scenario whose scenes hold no root has nothing to unload here: its scenes stay loaded.
    auto roots = m_loadedSceneRoots.find(key);
    if (roots == m_loadedSceneRoots.end()) return;
    for (auto& root : roots->second)
        if (SceneRoot* r = root.get()) Object::Destroy(r->gameObject());
    auto names = m_loadedSceneNames.find(key);
    if (names == m_loadedSceneNames.end()) return;
    const auto& ops = m_loadOperations[key];
    for (size_t i = 0; i < names->second.size(); ++i) {
        const std::shared_ptr<AsyncOperation> op = i < ops.size() ? ops[i] : nullptr;
        if (op && op->isDone()) {
            Scene* scene = op->scene();
            if (scene && scene->isLoaded()) unloads.push_back(SceneManager::UnloadSceneAsync(scene));
        } else if (op) {
            // Asked for in this very frame: it goes as soon as it has been loaded.
            op->OnCompleted(Delegate<AsyncOperation*>::FromFunctor(op.get(), [](AsyncOperation* done) {
                if (done->scene() && done->scene()->isLoaded()) SceneManager::UnloadSceneAsync(done->scene());
            }));
        }
        // No operation: the engine refused the load (it said why), so nothing of it is loaded.
    }
}

const std::vector<Ref<SceneRoot>>& SceneHandler::GetAllRootsForScenario(const std::string& scenarioId) const {
    static const std::vector<Ref<SceneRoot>> kNone;
    auto it = m_loadedSceneRoots.find(scenarioId);
    if (it == m_loadedSceneRoots.end()) {
        Debug::LogError("SceneHandler: no roots are registered for scenario '" + scenarioId + "'");
        return kNone;
    }
    return it->second;
}

void SceneHandler::RegisterRoot(SceneRoot* newSceneRoot) {
    if (!newSceneRoot) return;
    m_nextRootForward = newSceneRoot->EndPointForward().normalized();
    m_nextRootPosition = newSceneRoot->transform()->position() + newSceneRoot->EndPoint() + m_sceneStartOffset;
    m_loadedSceneRoots[m_currentLoadingStage].emplace_back(newSceneRoot);
}

}  // namespace VTGameplay
