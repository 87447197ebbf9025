/*
 * Passes scene requests by name to the engine; a true result from a load or unload means that the
 * engine accepted the request, not that it has finished.
 */
#include "kit/levels/SceneHelper.h"

#include "engine/core/Scene.h"

using engine::SceneManager;

namespace VTGameplay {

void SceneHelper::ReloadScene() {
    if (engine::Scene* active = SceneManager::GetActiveScene())
        SceneManager::LoadScene(active->name(), engine::LoadSceneMode::Single);
}

bool SceneHelper::LoadSceneByName(const std::string& m_name, engine::LoadSceneMode mode) {
    if (!IsSceneValid(m_name)) return false;
    return SceneManager::LoadSceneAsync(m_name, mode) != nullptr;
}

bool SceneHelper::IsSceneValid(const std::string& m_name) { return SceneManager::CanLoadScene(m_name); }

bool SceneHelper::UnloadScene(const std::string& m_name) {
    engine::Scene* scene = SceneManager::GetSceneByName(m_name);
    // A scene that is found but not loaded also gives false, and no unload is requested.
    if (!scene || !scene->isLoaded()) return false;
    return SceneManager::UnloadSceneAsync(scene) != nullptr;
}

}  // namespace VTGameplay
