#pragma once
// The world: every loaded scene, the frame loop and the scheduler of callbacks and routines.
//
// One frame (Step), in order:
//  1. frame-begin hooks (platform events become input state)
//  2. Start of behaviours activated since the last frame
//  3. fixed steps: FixedUpdate, fixed-step hooks (physics step and contact callbacks),
//     WaitForFixedUpdate routines
//  4. Update
//  5. routines whose wait is over
//  6. animation hooks
//  7. LateUpdate
//  8. render hooks (none headless)
//  9. end of frame: end-of-frame routines, queued destructions, end-of-frame hooks (scene loads)
//
// Inside a phase the engine modules' hooks run in the order of HookOrder below, written once here;
// hooks that games and tests add with a number run after them, by that number.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class GameObject;
class Object;
class Scene;

enum class FramePhase { FrameBegin, FixedStep, Animation, Render, EndOfFrame, COUNT };

// Where each module's hook runs inside its phase, first to last.
enum class HookOrder {
    // FrameBegin
    WindowEvents,    // platform events pumped: input state, window size, lifecycle
    InputFrame,      // input's per-frame edges (pressed/released this frame)
    WebTransfers,    // web requests polled; their callbacks run here
    UIEvents,        // layout and pointer events, after input so pointers are this frame's
    PhysicsQueries,  // physics query caches dropped: objects may have moved since
    ServicesFrame,   // services' per-frame work (downloaded images), after the transfers
    // FixedStep
    PhysicsStep,  // one physics step and its trigger and collision callbacks
    // Animation
    Animators,           // animators pose objects and fire animation events
    UILayout,            // after animators moved UI, before LateUpdate reads rects
    PhysicsAfterPosing,  // physics query caches dropped after animation posed everything
    // Render
    Audio,  // sources follow their objects, fades step (before drawing, so a slow frame does not lag them)
    Draw,   // the frame is drawn (no hook headless)
    // EndOfFrame
    SceneLoads,         // requested scene loads and unloads
    PhysicsEndOfFrame,  // physics query caches dropped after the destroys and loads
    // Hooks added with a number (games, tests) come after all of the above.
    Numbered,
};

// The order in which modules are created for a world (destroyed in reverse).
enum class ModuleOrder { Window, Input, Scenes, Web, Audio, Animation, UI, Physics, Render, Services };

// The behaviours' per-frame lists.
enum class FrameList { Update, FixedUpdate, LateUpdate, COUNT };

struct RoutineTask {
    uint32_t id = 0;
    Behaviour* host = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    int frame = 0;
    uint32_t waitFor = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static helpers (Time, GameObject::Find, Destroy) work on.
    static World* Current() { return s_current; }

    // Runs exactly one frame of `dt` real seconds.
    void Step(float dt);
    // Runs frames in real time until Quit is requested or the frame limit (0: none) is reached.
    void Run(int maxFrames = 0, int targetFrameRate = 60);
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // Broadcasts OnApplicationQuit to every behaviour once.
    void BroadcastQuit();
    // True once quitting has begun (BroadcastQuit ran).
    bool isQuitting() const { return m_quitBroadcast; }
    // Broadcasts OnApplicationPause(paused) to every behaviour.
    void BroadcastPause(bool paused);

    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }

    // Engine modules (input, physics, animation, audio, render) register themselves once at load
    // time; every world then calls onCreate when it is built and onDestroy before it goes.
    struct Module {
        const char* name;
        std::function<void(World&)> onCreate;
        std::function<void(World&)> onDestroy;
        ModuleOrder order = ModuleOrder::Services;
        // Among modules of the same order (the services), lower first.
        int suborder = 0;
    };
    static void RegisterModule(Module module);
    // Per-world state of a module, keyed by the module's name (set by its onCreate).
    void SetModuleData(const char* name, std::shared_ptr<void> data);
    void* GetModuleData(const char* name) const;
    template <class T>
    T* ModuleData(const char* name) const {
        return static_cast<T*>(GetModuleData(name));
    }

    // Hooks the engine modules plug into the frame, at their named place. Return an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> hook, HookOrder order);
    // A hook of a game or a test: after the modules' hooks of the phase, lower numbers first, equal
    // numbers in the order they were added.
    int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(int id);

    // Scenes. The persistent scene holds objects that survive scene changes.
    Scene* activeScene() const { return m_activeScene; }
    void SetActiveScene(Scene* scene);
    Scene* CreateScene(const std::string& name);
    Scene* persistentScene() const { return m_persistentScene.get(); }
    // Holds what must exist without being part of the game: prefab templates kept inactive.
    // Not in scenes(); FindObjectsOfType skips it.
    Scene* hiddenScene();
    const std::vector<std::shared_ptr<Scene>>& scenes() const { return m_scenes; }
    // Shared ownership of a loaded scene, or of an unloaded one the world still keeps; null otherwise.
    std::shared_ptr<Scene> ShareScene(const Scene* scene) const;
    Scene* FindScene(const std::string& name) const;
    // Destroys every object of the scene now and forgets the scene. The Scene itself stays valid,
    // with isLoaded() false, until the end of the next frame and for as long as something shares
    // it (the AsyncOperation that loaded or unloaded it does); then it is freed, so that loading
    // and unloading levels all day does not grow the world.
    void UnloadSceneNow(Scene* scene);
    void MoveToPersistentScene(GameObject* object);

    // Every live object (all scenes), in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Internal: called by objects and behaviours.
    GameObject* AdoptObject(std::unique_ptr<GameObject> object);
    void QueueDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void QueueStart(Behaviour* b);
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(Behaviour* host);
    bool IsRoutineRunning(uint32_t id) const;
    RoutineTask* taskById(uint32_t id) const;
    RoutineTask* runningTask() const { return m_runningTask; }
    void RunPendingStarts();
    size_t routineCount() const { return m_tasks.size(); }

private:
    void RunHooks(FramePhase phase);
    void RunList(FrameList which);
    void ResumeTask(RoutineTask* task);
    void ResumeRoutines(RoutineWait kind);
    void FinishTask(RoutineTask* task);
    void CompactTasks();
    void ProcessDestroyQueue();
    void DestroyObjectTree(GameObject* object);
    void DestroyComponent(class Component* component);
    void RemoveObjectRecord(GameObject* object);
    // FindObjectOfType and FindObjectsOfType over a type-erased match (Component.h), so that this
    // header needs only GameObject's declaration.
    void* FindComponentOfType(detail::ComponentMatch match, bool includeInactive) const;
    void FindComponentsOfType(detail::ComponentMatch match, bool includeInactive, detail::ComponentSink add,
                              void* list) const;

    static World* s_current;
    static std::vector<Module>& Modules();
    World* m_previous = nullptr;
    std::vector<std::pair<std::string, std::shared_ptr<void>>> m_moduleData;

    TimeState m_time;
    bool m_quitRequested = false;
    bool m_quitBroadcast = false;

    std::vector<std::shared_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistentScene;
    std::unique_ptr<Scene> m_hiddenScene;
    struct UnloadedScene {
        std::shared_ptr<Scene> scene;
        int frame;  // frame of the unload
    };
    std::vector<UnloadedScene> m_unloadedScenes;
    void ReleaseUnloadedScenes();
    Scene* m_activeScene = nullptr;
    int m_nextSceneHandle = 1;

    std::vector<std::unique_ptr<GameObject>> m_objects;

    // Per-frame lists, by FrameList. Removed entries become null and are compacted after the
    // walk, so the walk may add and remove freely.
    static constexpr int kListCount = static_cast<int>(FrameList::COUNT);
    std::vector<Behaviour*> m_lists[kListCount];
    bool m_listDirty[kListCount] = {false, false, false};
    int m_walking = -1;
    std::vector<Behaviour*> m_pendingStart;

    struct DelayedDestroy {
        std::shared_ptr<struct ObjectAnchor> anchor;
        double when;
    };
    std::vector<std::shared_ptr<struct ObjectAnchor>> m_destroyQueue;
    std::vector<DelayedDestroy> m_delayedDestroy;

    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    bool m_tasksDirty = false;
    uint32_t m_nextTaskId = 1;
    RoutineTask* m_runningTask = nullptr;

    int InsertHook(FramePhase phase, std::function<void()> hook, int slot, int order);
    struct Hook {
        int id;
        int slot;   // the HookOrder
        int order;  // the number, among Numbered hooks
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<Hook> m_hooks[static_cast<int>(FramePhase::COUNT)];
    // Hooks added to the phase that is running wait here: the running list must not move.
    std::vector<std::pair<int, Hook>> m_addedHooks;
    int m_runningPhase = -1;
    bool m_hooksRemoved = false;
    int m_nextHookId = 1;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    return static_cast<T*>(FindComponentOfType(&detail::MatchComponent<T>, includeInactive));
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindComponentsOfType(&detail::MatchComponent<T>, includeInactive, &detail::AddComponentTo<T>, &out);
    return out;
}

}  // namespace engine
