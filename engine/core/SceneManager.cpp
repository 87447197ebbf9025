/*
 * Queues scene loads and unloads for the current world and carries them out from an end-of-frame
 * hook. A public call checks its name or scene, puts a Request with a new AsyncOperation in the
 * queue and returns that operation; ProcessRequests later runs Load or Unload and completes it.
 * The queue is stored in the world as module data, so worlds don't mix their requests, while the
 * three events are static and serve them all.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;
Event<Scene*, Scene*> SceneManager::activeSceneChanged;

namespace {

// ProcessRequests reads `name` and `mode` for a load and `scene` for an unload; Queue fills in
// `op` for both.
struct Request {
    bool load = true;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<Scene> scene;  // unloads: held, so that it stays valid while queued
    std::shared_ptr<AsyncOperation> op;
};

struct SceneRequests {
    std::vector<Request> queue;
};

SceneRequests* Of(World* w) { return w ? w->ModuleData<SceneRequests>("scenes") : nullptr; }

struct Registrar {
    Registrar() {
        // The hook holds a reference to the world, so it must not run once that world is gone.
        World::RegisterModule({"scenes",
                               [](World& w) {
                                   w.SetModuleData("scenes", std::make_shared<SceneRequests>());
                                   w.AddHook(FramePhase::EndOfFrame, [&w] { SceneManager::ProcessRequests(w); });
                               },
                               nullptr, 0});
    }
} g_registrar;

// ScenePath pastes the name into a path unchanged, so parent steps, a leading slash and
// backslashes are refused here. "City/Docks" passes; "../Docks" and "/Docks" fail, and so does
// "a..b", since two dots are refused anywhere.
bool ValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos)
        return false;
    return true;
}

// The pointer is matched against the world's own scenes before it is dereferenced, so one that is
// not in the list is compared but not read.
bool IsLoaded(World* w, Scene* scene) {
    for (const auto& s : w->scenes())
        if (s.get() == scene) return scene->isLoaded();
    return false;
}

// The world is asked again after the call, so the event reports what really became active, and
// choosing the scene that is active already raises nothing.
void SetActive(World* w, Scene* scene) {
    Scene* before = w->activeScene();
    w->SetActiveScene(scene);
    if (w->activeScene() != before) SceneManager::activeSceneChanged.Raise(before, w->activeScene());
}

// A queued unload can find its scene gone, for example after a single load earlier in the queue;
// it then does nothing, and its operation still completes. Removing a scene may change the active
// one, which listeners hear about before sceneUnloaded.
void Unload(World* w, Scene* scene) {
    if (!IsLoaded(w, scene)) return;
    Scene* before = w->activeScene();
    w->UnloadSceneNow(scene);
    if (w->activeScene() != before) SceneManager::activeSceneChanged.Raise(before, w->activeScene());
    SceneManager::sceneUnloaded.Raise(scene);
}

Scene* Load(World* w, const std::string& name, LoadSceneMode mode) {
    std::string file = SceneManager::ScenePath(name);
    Scene* scene = w->CreateScene(name);
    scene->SetPath(file);
    if (mode == LoadSceneMode::Single) {
        // The old scenes are collected first, so that the world's list isn't being walked while
        // scenes are unloaded and listeners run.
        std::vector<Scene*> old;
        for (const auto& s : w->scenes())
            if (s.get() != scene) old.push_back(s.get());
        // The new scene takes over before the old ones go, so listeners of the unloads already
        // find it active.
        SetActive(w, scene);
        for (Scene* s : old) Unload(w, s);
        w->time().levelLoadTime = w->time().time;
    }
    // When the file cannot be read or parsed, the scene stays without the file's objects and
    // sceneLoaded is still raised.
    SceneLoader::LoadFile(file, scene);
    SceneManager::sceneLoaded.Raise(scene, mode);
    return scene;
}

// The queued request and the caller share one operation, so a caller can still clear
// allowSceneActivation or add listeners before the frame ends.
std::shared_ptr<AsyncOperation> Queue(Request r) {
    World* w = World::Current();
    SceneRequests* q = Of(w);
    if (!q) {
        Debug::LogError("SceneManager: no world to load scenes into");
        return nullptr;
    }
    r.op = std::make_shared<AsyncOperation>();
    q->queue.push_back(r);
    return r.op;
}

}  // namespace

// `completed` is raised once, so a listener added after that would wait for nothing; it is called
// directly instead.
void AsyncOperation::OnCompleted(const Delegate<AsyncOperation*>& listener) {
    if (m_done)
        listener(this);
    else
        completed.Add(listener);
}

// Both fields are set before the event, so a listener sees isDone() true and can use scene().
void AsyncOperation::Complete(std::shared_ptr<Scene> scene) {
    m_done = true;
    m_scene = std::move(scene);
    completed.Raise(this);
}

std::string SceneManager::ScenePath(const std::string& name) {
    return DataFolders::assets() + "/Scenes/" + name + ".scene.json";
}

bool SceneManager::CanLoadScene(const std::string& name) {
    return ValidName(name) && AssetFiles::Exists(ScenePath(name));
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return LoadSceneAsync(name, mode) != nullptr;
}

// The file's existence is checked now, but it is read when the request is carried out.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!CanLoadScene(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: there is no " +
                        (ValidName(name) ? ScenePath(name) : "scene file of that name"));
        return nullptr;
    }
    Request r;
    r.name = name;
    r.mode = mode;
    return Queue(std::move(r));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Debug::LogWarning("Scene '" + name + "' cannot be unloaded: it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    World* w = World::Current();
    if (!w || !scene || !IsLoaded(w, scene)) {
        Debug::LogWarning("SceneManager: the scene to unload is not loaded");
        return nullptr;
    }
    Request r;
    r.load = false;
    r.scene = w->ShareScene(scene);
    r.name = scene->name();
    return Queue(std::move(r));
}

void SceneManager::ProcessRequests(World& world) {
    World* w = &world;
    SceneRequests* q = Of(w);
    if (!q) return;
    // Requests made while these run (from Awake or OnEnable of the loaded objects, from the load
    // listeners) are carried out in the same pass: a level loader that asks for its pieces while
    // it wakes gets them before the next frame, like a request from Update. A scene that keeps
    // asking for more in every pass would never end the frame; past kMaxRounds the rest waits.
    constexpr int kMaxRounds = 64;
    for (int round = 0; !q->queue.empty(); ++round) {
        // Rounds 0 to 63 run; if requests are left at round 64, they stay queued.
        if (round == kMaxRounds) {
            Debug::LogError("SceneManager: scene loads keep requesting more loads; the rest waits for the next frame");
            return;
        }
        // The batch is moved out because callbacks below may queue new requests; growing the
        // vector being walked would invalidate `r`.
        std::vector<Request> now = std::move(q->queue);
        q->queue.clear();
        size_t i = 0;
        for (; i < now.size(); ++i) {
            Request& r = now[i];
            // The flag is read when the load's turn comes, so until then it can be changed.
            if (r.load && !r.op->allowSceneActivation) break;
            if (r.load) {
                r.op->Complete(w->ShareScene(Load(w, r.name, r.mode)));
            } else {
                Unload(w, r.scene.get());
                r.op->Complete(std::move(r.scene));
            }
        }
        // With requests A, B and C and B held back, i is 1: A is done, and B and C go back in
        // front of whatever A's callbacks queued.
        if (i < now.size()) {
            // A held-back load keeps its place and holds back everything after it.
            q->queue.insert(q->queue.begin(), now.begin() + static_cast<long>(i), now.end());
            return;
        }
    }
}

Scene* SceneManager::GetActiveScene() {
    World* w = World::Current();
    return w ? w->activeScene() : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    World* w = World::Current();
    if (!w || !scene || !IsLoaded(w, scene)) return false;
    SetActive(w, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    World* w = World::Current();
    return w ? w->FindScene(name) : nullptr;
}

int SceneManager::sceneCount() {
    World* w = World::Current();
    return w ? static_cast<int>(w->scenes().size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
    World* w = World::Current();
    if (!w || index < 0 || index >= static_cast<int>(w->scenes().size())) return nullptr;
    return w->scenes()[static_cast<size_t>(index)].get();
}

// Takes a game object or a component on one; other kinds of object are ignored.
void SceneManager::DontDestroyOnLoad(Object* object) {
    World* w = World::Current();
    if (!w || !object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (go) w->MoveToPersistentScene(go);
}

}  // namespace engine
