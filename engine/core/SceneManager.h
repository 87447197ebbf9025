#pragma once
// Loading and unloading scenes by name (assets/Scenes/NAME.scene.json). Every request is carried
// out at the end of the frame that made it, in request order: the objects of a scene loaded in a
// frame exist (awake and enabled) before the next frame starts, and get Start in that frame. That
// holds for requests made while the loads are carried out too (from Awake or OnEnable of loaded
// objects, from sceneLoaded listeners): they are carried out in the same end of frame.
//
//   SceneManager::LoadScene("Street");                                  // replaces every loaded scene
//   auto op = SceneManager::LoadSceneAsync("Level_2", LoadSceneMode::Additive);
//   SceneManager::UnloadSceneAsync("Level_1");
//
// A single load unloads every loaded scene (objects marked DontDestroyOnLoad survive) and resets
// Time::timeSinceLevelLoad; an additive load adds a scene and keeps the active one. An unloaded
// Scene* answers isLoaded() false until the end of the next frame, and as long as the
// AsyncOperation that loaded or unloaded it is held; then the world frees it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace engine {

class Object;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// A requested load or unload. Done at the end of the frame it was requested in.
class AsyncOperation {
public:
    bool isDone() const { return m_done; }
    // 0 until the request is carried out, then 1.
    float progress() const { return m_done ? 1.0f : 0.0f; }
    // While false, a load waits (and every request after it) until it is set back to true.
    bool allowSceneActivation = true;
    // The scene loaded or unloaded (valid once done, for as long as this operation lives; an
    // unloaded scene reports isLoaded() false).
    Scene* scene() const { return m_scene.get(); }
    // Raised once when done.
    Event<AsyncOperation*> completed;
    // Calls `listener` when done, at once if it already is.
    void OnCompleted(const Delegate<AsyncOperation*>& listener);

private:
    friend class SceneManager;
    void Complete(std::shared_ptr<Scene> scene);
    bool m_done = false;
    std::shared_ptr<Scene> m_scene;
};

class SceneManager {
public:
    // False (and an error) when there is no such scene; otherwise the load happens at the end of
    // this frame.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr (and an error) when there is no such scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr (and a warning) when no loaded scene has that name / the scene is not loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(Scene* scene);
    // The first loaded scene of that name, or nullptr.
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // Whether a scene file of that name exists.
    static bool CanLoadScene(const std::string& name);
    static std::string ScenePath(const std::string& name);

    // Moves the object's root (and everything under it) to the scene that survives every load.
    static void DontDestroyOnLoad(Object* object);

    static Event<Scene*, LoadSceneMode> sceneLoaded;
    static Event<Scene*> sceneUnloaded;
    // previous active scene, new active scene
    static Event<Scene*, Scene*> activeSceneChanged;

    // Carries out the world's requests now (its end-of-frame hook calls this).
    static void ProcessRequests(World& world);
};

}  // namespace engine
