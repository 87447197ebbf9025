#pragma once
// Stateless scene operations by name, over the engine's scene manager.
#include <string>

#include "engine/core/SceneManager.h"

namespace VTGameplay {

class SceneHelper {
public:
    // Loads the active scene again by its name, replacing every loaded scene.
    static void ReloadScene();
    // Loads the scene in `mode` when it is one of the game's scenes; false (nothing happens)
    // otherwise.
    static bool LoadSceneByName(const std::string& m_name, engine::LoadSceneMode mode);
    // Whether a scene of that name can be loaded.
    static bool IsSceneValid(const std::string& m_name);
    // Requests the unload of the loaded scene of that name; false when none is loaded.
    static bool UnloadScene(const std::string& m_name);

    SceneHelper() = delete;
};

}  // namespace VTGameplay
