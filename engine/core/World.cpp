/*
 * Owns the objects, scenes, coroutine tasks and callback lists, and advances them all from Step. A
 * behaviour enters through QueueStart, gets Start in RunPendingStarts and then joins the lists
 * that RunList walks. Destruction is normally queued and carried out near the end of the frame,
 * while DestroyNow and UnloadSceneNow act at once. Callbacks can re-enter these methods, so the
 * loops that run them go by index, blank slots instead of erasing, or hold an ObjectAnchor and
 * check its object pointer before use.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

World* World::s_current = nullptr;

World::World() {
    // Worlds nest: the previous one becomes current again in the destructor, so they must be
    // destroyed in reverse order of creation.
    m_previous = s_current;
    s_current = this;
    m_persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    m_activeScene = CreateScene("Main");
    for (auto& l : m_lists) l.reserve(1024);
    // Modules come last, so onCreate already finds the persistent and active scenes.
    for (auto& m : Modules())
        if (m.onCreate) m.onCreate(*this);
}

std::vector<World::Module>& World::Modules() {
    // Built on first use, so modules can register during static initialisation in whatever order
    // the source files are initialised.
    static std::vector<Module> modules;
    return modules;
}

void World::RegisterModule(Module module) {
    auto& l = Modules();
    auto before = [](const Module& a, const Module& b) {
        return a.order != b.order ? a.order < b.order : a.suborder < b.suborder;
    };
    // upper_bound puts a module after those with equal order and suborder, so ties keep their
    // registration order.
    auto it = std::upper_bound(l.begin(), l.end(), module, before);
    l.insert(it, std::move(module));
}

void World::SetModuleData(const char* name, std::shared_ptr<void> data) {
    for (auto& [n, d] : m_moduleData)
        if (n == name) {
            // This drops the world's share of the old data. A raw pointer obtained earlier from
            // GetModuleData then stays valid only while someone else shares the data.
            d = std::move(data);
            return;
        }
    m_moduleData.emplace_back(name, std::move(data));
}

void* World::GetModuleData(const char* name) const {
    for (auto& [n, d] : m_moduleData)
        if (n == name) return d.get();
    return nullptr;
}

World::~World() {
    // Behaviours unsubscribe from static events in OnDisable/OnDestroy, so every object gets its
    // callbacks before the memory goes.
    // Quitting: singletons asked for during teardown must not be created again.
    m_quitBroadcast = true;
    // Callbacks may destroy or create objects, so go by anchors and repeat until nothing is left.
    for (int pass = 0; pass < 8 && !m_objects.empty(); ++pass) {
        // Only roots are collected, since DestroyObjectTree takes their descendants along.
        // Callbacks of one root may destroy another, which is why the anchor's object is checked.
        // The limit of eight passes ends the loop even if callbacks keep creating objects; what
        // remains goes with m_objects.clear().
        std::vector<std::shared_ptr<ObjectAnchor>> roots;
        for (auto& o : m_objects)
            if (!o->transform()->parent()) roots.push_back(o->anchor());
        for (auto& a : roots)
            if (auto* r = static_cast<GameObject*>(a->object)) DestroyObjectTree(r);
    }
    for (auto& t : m_tasks)
        if (t->root) t->root.destroy();
    m_tasks.clear();
    m_objects.clear();
    // Modules shut down in the reverse of their creation order, before m_moduleData is cleared, so
    // onDestroy can still fetch its data. This world also stays current until the very end.
    auto& modules = Modules();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        if (it->onDestroy) it->onDestroy(*this);
    m_moduleData.clear();
    s_current = m_previous;
}

// ---------------------------------------------------------------- frame

void World::Step(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    TimeState& t = m_time;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    // The clamp applies before the scale. With a maximum of 1/3 s and a timeScale of 2, a
    // one-second hitch advances time by about 0.667 s, while unscaledTime advances by the full
    // second.
    float scaled = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = scaled;
    t.time += scaled;

    RunHooks(FramePhase::FrameBegin);
    RunPendingStarts();

    // Fixed steps catch up with scaled time; the clamp above bounds their number.
    t.fixedAccumulator += scaled;
    // deltaTime is replaced during each fixed step; this copy restores the frame's own value for
    // Update.
    float frameDelta = t.deltaTime;
    // With a step of 0.02 and 0.05 s accumulated, two steps run and 0.01 s carries over to the
    // next frame. The 1e-9 slack lets a step run when rounding leaves the sum a hair short. The
    // step length is read again on each turn, so a callback may change it.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        // Behaviours queued during the previous step get Start before this step's FixedUpdate.
        RunPendingStarts();
        RunList(FrameList::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
        ResumeRoutines(RoutineWait::FixedUpdate);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }

    RunPendingStarts();
    RunList(FrameList::Update);
    ResumeRoutines(RoutineWait::NextFrame);
    // Placed so that LateUpdate sees what Update, the resumed routines and these hooks wrote. The
    // Render hooks in turn see the results of LateUpdate.
    RunHooks(FramePhase::Animation);
    RunList(FrameList::LateUpdate);
    RunHooks(FramePhase::Render);

    ResumeRoutines(RoutineWait::EndOfFrame);
    for (size_t i = 0; i < m_delayedDestroy.size();) {
        if (m_delayedDestroy[i].when <= t.time) {
            // The object may have died during the delay, which the anchor reveals. A delay of zero
            // puts it in the queue processed just below, so it still goes this frame.
            if (m_delayedDestroy[i].anchor->object) QueueDestroy(m_delayedDestroy[i].anchor->object, 0.0f);
            m_delayedDestroy.erase(m_delayedDestroy.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Done on both sides of the EndOfFrame hooks: they should not meet objects already due to go,
    // and they may queue more themselves.
    ProcessDestroyQueue();
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
    CompactTasks();
    ReleaseUnloadedScenes();
}

void World::ReleaseUnloadedScenes() {
    if (m_unloadedScenes.empty()) return;
    int frame = m_time.frameCount;
    // A scene outlives the frame it was unloaded in, so raw pointers to it still work until that
    // frame ends. After that it goes once this list holds the only reference, meaning that no
    // pointer from ShareScene is left.
    std::erase_if(m_unloadedScenes,
                  [frame](const UnloadedScene& u) { return u.frame < frame && u.scene.use_count() == 1; });
}

std::shared_ptr<Scene> World::ShareScene(const Scene* scene) const {
    // The argument is only compared, never dereferenced. The persistent and hidden scenes are not
    // in these lists and give null.
    for (const auto& s : m_scenes)
        if (s.get() == scene) return s;
    for (const auto& u : m_unloadedScenes)
        if (u.scene.get() == scene) return u.scene;
    return nullptr;
}

void World::Run(int maxFrames, int targetFrameRate) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frames = 0;
    // A maxFrames of zero or less means no limit. A quit request is noticed between frames, so the
    // current Step completes first.
    while (!m_quitRequested && (maxFrames <= 0 || frames < maxFrames)) {
        auto now = clock::now();
        // Measured from one frame start to the next, so it includes the sleep below. The first
        // value is close to zero.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(dt);
        ++frames;
        if (targetFrameRate > 0) {
            // At 50 frames per second the budget is 20 ms, so a 12 ms frame sleeps for 8 ms. A
            // frame over budget does not sleep, and later frames do not make up the lost time.
            auto budget = std::chrono::duration<double>(1.0 / targetFrameRate);
            auto spent = clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
}

void World::BroadcastQuit() {
    if (m_quitBroadcast) return;
    // Set before the callbacks run, so a nested or later call does not broadcast again.
    m_quitBroadcast = true;
    // Sizes are read again on each turn because a callback may add objects or components, and
    // these are then visited too.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject* o = m_objects[i].get();
        for (size_t c = 0; c < o->components().size(); ++c)
            if (auto* b = dynamic_cast<Behaviour*>(o->components()[c].get()))
                if (b->isActiveAndEnabled()) b->OnApplicationQuit();
    }
}

void World::BroadcastPause(bool paused) {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject* o = m_objects[i].get();
        for (size_t c = 0; c < o->components().size(); ++c)
            if (auto* b = dynamic_cast<Behaviour*>(o->components()[c].get()))
                if (b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    }
}

namespace {
// Sorts by slot, then by order within the slot. A hook added with a HookOrder takes that slot with
// order 0, while hooks added with a number share the Numbered slot.
template <class Hook>
bool HookBefore(const Hook& a, const Hook& b) {
    return a.slot != b.slot ? a.slot < b.slot : a.order < b.order;
}
}  // namespace

int World::AddHook(FramePhase phase, std::function<void()> hook, HookOrder order) {
    return InsertHook(phase, std::move(hook), static_cast<int>(order), 0);
}

int World::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    return InsertHook(phase, std::move(hook), static_cast<int>(HookOrder::Numbered), order);
}

int World::InsertHook(FramePhase phase, std::function<void()> hook, int slot, int order) {
    int id = m_nextHookId++;
    int p = static_cast<int>(phase);
    // RunHooks is walking this very list, and inserting could move the function being executed.
    // The hook is parked until the walk is over, but its id already works with RemoveHook.
    if (p == m_runningPhase) {
        m_addedHooks.emplace_back(p, Hook{id, slot, order, std::move(hook)});
        return id;
    }
    auto& l = m_hooks[p];
    Hook h{id, slot, order, std::move(hook)};
    // Hooks that compare equal run in the order they were added. std::move is only a cast here, so
    // h is still intact when upper_bound compares it.
    l.insert(std::upper_bound(l.begin(), l.end(), h, HookBefore<Hook>), std::move(h));
    return id;
}

void World::RemoveHook(int id) {
    for (auto& l : m_hooks)
        for (auto& h : l)
            if (h.id == id) {
                // Only marked: the hook may be running right now.
                h.removed = true;
                m_hooksRemoved = true;
                return;
            }
    // A parked hook is marked too, and RunHooks drops it when merging.
    for (auto& [p, h] : m_addedHooks)
        if (h.id == id) h.removed = true;
}

void World::RunHooks(FramePhase phase) {
    // Called in place, never copied: a copy of a capturing std::function may allocate every frame.
    int p = static_cast<int>(phase);
    // A hook may run another phase. Erasing and merging wait for the outermost call, where outer
    // is negative, because an enclosing walk still indexes these lists.
    int outer = m_runningPhase;
    m_runningPhase = p;
    auto& l = m_hooks[p];
    for (size_t i = 0; i < l.size(); ++i)
        if (!l[i].removed && l[i].fn) l[i].fn();
    m_runningPhase = outer;
    if (m_hooksRemoved && outer < 0) {
        for (auto& list : m_hooks)
            list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return h.removed; }), list.end());
        m_hooksRemoved = false;
    }
    if (!m_addedHooks.empty() && outer < 0) {
        // Hooks added while their phase was running are merged here, so they first run the next
        // time that phase does.
        auto added = std::move(m_addedHooks);
        m_addedHooks.clear();
        for (auto& [phaseIndex, h] : added) {
            if (h.removed) continue;
            auto& dest = m_hooks[phaseIndex];
            auto it = std::upper_bound(dest.begin(), dest.end(), h, HookBefore<Hook>);
            dest.insert(it, std::move(h));
        }
    }
}

// ---------------------------------------------------------------- behaviours

void World::QueueStart(Behaviour* b) {
    // The flag keeps a behaviour from being queued twice.
    if (b->m_pendingStart) return;
    b->m_pendingStart = true;
    m_pendingStart.push_back(b);
}

void World::RunPendingStarts() {
    // Start may create objects whose behaviours start in the same pass.
    for (size_t i = 0; i < m_pendingStart.size(); ++i) {
        Behaviour* b = m_pendingStart[i];
        if (!b) continue;
        b->m_pendingStart = false;
        // The entry is cleared before Start runs, so it cannot be started again from this queue if
        // Start re-enters this method.
        m_pendingStart[i] = nullptr;
        // A behaviour disabled since it was queued is dropped without being marked as started, so
        // it can be queued again later.
        if (!b->m_enabledActive || b->m_started || b->m_destroying) continue;
        b->m_started = true;
        b->Start();
        // Start may have disabled the behaviour, in which case it must not join the frame lists.
        if (b->m_enabledActive) Register(b);
    }
    m_pendingStart.clear();
}

void World::Register(Behaviour* b) {
    static_assert(static_cast<int>(FrameList::Update) == 0 && static_cast<int>(FrameList::FixedUpdate) == 1 &&
                  static_cast<int>(FrameList::LateUpdate) == 2);
    for (int k = 0; k < kListCount; ++k) {
        uint8_t bit = k == 0 ? Behaviour::kUpdate : (k == 1 ? Behaviour::kFixedUpdate : Behaviour::kLateUpdate);
        // Lists whose callback the behaviour lacks are passed over. An index of zero or more means
        // it is already listed, so registering again adds nothing.
        if (!(b->m_callbackMask & bit) || b->m_listIndex[k] >= 0) continue;
        b->m_listIndex[k] = static_cast<int>(m_lists[k].size());
        m_lists[k].push_back(b);
    }
}

void World::Unregister(Behaviour* b) {
    for (auto& p : m_pendingStart)
        if (p == b) {
            p = nullptr;
            b->m_pendingStart = false;
        }
    for (int k = 0; k < kListCount; ++k) {
        int i = b->m_listIndex[k];
        if (i < 0) continue;
        // Blanked, not erased: RunList may be walking this list, and erasing would shift the slots
        // that other behaviours remember in m_listIndex. RunList closes the gaps later.
        m_lists[k][static_cast<size_t>(i)] = nullptr;
        b->m_listIndex[k] = -1;
        m_listDirty[k] = true;
    }
}

void World::RunList(FrameList list) {
    const int which = static_cast<int>(list);
    auto& l = m_lists[which];
    // Behaviours registered during the walk wait for the next one.
    size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = l[i];
        // A behaviour unregistered earlier in this walk leaves null here and is not called.
        if (!b) continue;
        switch (list) {
            case FrameList::Update:
                b->Update();
                break;
            case FrameList::FixedUpdate:
                b->FixedUpdate();
                break;
            default:
                b->LateUpdate();
                break;
        }
    }
    // Closes the gaps in place and keeps the order: [A, null, C] becomes [A, C], and the stored
    // index of C changes from 2 to 1. It covers the full current size, so behaviours added during
    // the walk are kept.
    if (m_listDirty[which]) {
        size_t w = 0;
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i]) {
                l[i]->m_listIndex[which] = static_cast<int>(w);
                l[w++] = l[i];
            }
        l.resize(w);
        m_listDirty[which] = false;
    }
}

// ---------------------------------------------------------------- objects and scenes

GameObject* World::AdoptObject(std::unique_ptr<GameObject> object) {
    // Must always equal the object's slot in m_objects, since RemoveObjectRecord finds it by this
    // index.
    object->m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

Scene* World::CreateScene(const std::string& name) {
    m_scenes.push_back(std::make_shared<Scene>(name, m_nextSceneHandle++));
    return m_scenes.back().get();
}

void World::SetActiveScene(Scene* scene) {
    // Null and the persistent scene are ignored, leaving the active scene as it was.
    if (scene && scene != m_persistentScene.get()) m_activeScene = scene;
}

Scene* World::hiddenScene() {
    // Made on first use and kept out of m_scenes, so FindScene does not return it.
    if (!m_hiddenScene) m_hiddenScene = std::make_unique<Scene>("Hidden", -1);
    return m_hiddenScene.get();
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : m_scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::MoveToPersistentScene(GameObject* object) {
    if (!object) return;
    // The whole tree moves, even when a child is passed in, because a hierarchy must belong to a
    // single scene.
    Transform* root = object->transform()->root();
    GameObject* go = root->gameObject();
    if (go->scene() == m_persistentScene.get()) return;
    auto& roots = go->scene()->m_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    m_persistentScene->m_roots.push_back(go);
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->m_scene = m_persistentScene.get();
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void World::UnloadSceneNow(Scene* scene) {
    if (!scene || scene == m_persistentScene.get()) return;
    // Copied because DestroyObjectTree removes each root from m_roots.
    std::vector<GameObject*> roots = scene->m_roots;
    for (GameObject* r : roots) DestroyObjectTree(r);
    scene->m_loaded = false;
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == scene; });
    bool wasActive = m_activeScene == scene;
    if (it != m_scenes.end()) {
        // Ownership moves to the waiting list instead of ending here, so code still holding the
        // scene pointer this frame can finish. ReleaseUnloadedScenes frees it later.
        m_unloadedScenes.push_back({std::move(*it), m_time.frameCount});
        m_scenes.erase(it);
    }
    // An unloaded active scene is replaced by the first one left, or by a new "Main" if there is
    // none.
    if (wasActive) m_activeScene = m_scenes.empty() ? CreateScene("Main") : m_scenes.front().get();
}

void World::QueueDestroy(Object* object, float delay) {
    // Repeated requests for an object already marked have no effect.
    if (!object || object->m_destroying) return;
    if (delay > 0.0f) {
        // Not marked as destroying yet, so the object works normally until it is due. The delay
        // counts scaled time and stands still while timeScale is 0.
        m_delayedDestroy.push_back({object->anchor(), m_time.time + delay});
        return;
    }
    object->m_destroying = true;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Children go with their parent; mark them so queries skip them at once.
        std::vector<Transform*> stack{go->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->m_destroying = true;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    } else if (dynamic_cast<Transform*>(object)) {
        // The mark is taken back because the transform stays alive.
        object->m_destroying = false;
        ENGINE_DEV_FAIL("Destroy: a transform");
        Debug::LogError("Destroying the transform component is not allowed");
        return;
    }
    m_destroyQueue.push_back(object->anchor());
}

void World::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectTree(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(c);
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more objects; keep going until the queue is empty.
    while (!m_destroyQueue.empty()) {
        // Taking the batch out first lets callbacks queue more without disturbing this walk; the
        // outer loop picks those up. An entry whose parent was destroyed earlier in the batch has
        // a null object and is skipped.
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& anchor : queue) {
            Object* o = anchor->object;
            if (!o) continue;
            DestroyNow(o);
        }
    }
}

void World::DestroyComponent(Component* component) {
    GameObject* go = component->gameObject();
    if (!go || dynamic_cast<Transform*>(component)) return;
    component->m_destroying = true;
    go->RemoveComponent(component);
}

void World::DestroyObjectTree(GameObject* object) {
    // Deactivate the subtree first (OnDisable everywhere), then OnDestroy, then free.
    std::vector<GameObject*> order;
    std::vector<Transform*> stack{object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        order.push_back(t->gameObject());
        // Children are pushed in reverse so that they pop in sibling order. The resulting list has
        // parents before children, and walking it backwards at the end frees children first.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    // Callbacks below may free objects of this very tree, so the later passes go through anchors
    // instead of the raw pointers.
    std::vector<std::shared_ptr<ObjectAnchor>> anchors;
    for (GameObject* g : order) anchors.push_back(g->anchor());
    // The whole tree is marked before the first callback, so component searches made from
    // OnDisable skip it.
    for (GameObject* g : order) g->m_destroying = true;
    for (auto& a : anchors) {
        auto* g = static_cast<GameObject*>(a->object);
        if (!g) continue;
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            // Objects that were already inactive are left out, so their components are not
            // deactivated a second time.
            if (g->m_activeInHierarchy) c->InternalDeactivate();
        }
        g->m_activeInHierarchy = false;
    }
    for (auto& a : anchors) {
        auto* g = static_cast<GameObject*>(a->object);
        if (!g) continue;
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            c->m_destroying = true;
            c->InternalDestroy();
        }
    }
    // Detach the root from its parent or scene.
    Transform* t = object->transform();
    if (t->parent()) {
        auto& l = t->parent()->m_children;
        l.erase(std::remove(l.begin(), l.end(), t), l.end());
        t->m_parent = nullptr;
    } else if (Scene* s = object->scene()) {
        auto& roots = s->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
    // Free leaves first so no child outlives its parent's memory.
    for (auto it = anchors.rbegin(); it != anchors.rend(); ++it) {
        auto* g = static_cast<GameObject*>((*it)->object);
        if (g) RemoveObjectRecord(g);
    }
}

void World::RemoveObjectRecord(GameObject* object) {
    size_t i = object->m_worldIndex;
    // An object no longer in its slot is ignored.
    if (i >= m_objects.size() || m_objects[i].get() != object) return;
    // Keep creation order: erase and reindex the tail (destruction is rare next to iteration).
    std::unique_ptr<GameObject> owned = std::move(m_objects[i]);
    m_objects.erase(m_objects.begin() + static_cast<long>(i));
    // Removing slot 2 of 5 moves the objects from slots 3 and 4 to 2 and 3, and their stored
    // indices must follow.
    for (size_t k = i; k < m_objects.size(); ++k) m_objects[k]->m_worldIndex = k;
    owned->m_transform->m_children.clear();
    // Components go in reverse order of addition; the transform last.
    while (!owned->m_components.empty()) owned->m_components.pop_back();
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour* host, Routine routine) {
    if (!host->isActiveAndEnabled() || host->IsDestroying()) {
        Debug::LogWarning("Routine not started: '" + host->name() + "' is inactive or disabled");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = m_nextTaskId++;
    // When the counter wraps around it skips 0, which taskById treats as no routine.
    if (m_nextTaskId == 0) m_nextTaskId = 1;
    task->host = host;
    // The task takes over the coroutine frame here and must destroy it, which happens in
    // FinishTask or ResumeTask.
    task->root = routine.release();
    task->root.promise().task = task.get();
    task->current = task->root;
    RoutineTask* raw = task.get();
    m_tasks.push_back(std::move(task));
    // The routine runs at once, up to its first suspension. It may finish in that time, and the
    // handle then simply names a routine that is no longer running.
    uint32_t id = raw->id;
    ResumeTask(raw);
    return {id};
}

void World::ResumeTask(RoutineTask* task) {
    // Resuming nests when a routine starts another one, so the outer task is put back afterwards.
    RoutineTask* outer = m_runningTask;
    m_runningTask = task;
    task->running = true;
    // Cleared first, so the wait that has just ended cannot wake the routine again.
    task->wait = RoutineWait::None;
    task->current.resume();
    task->running = false;
    m_runningTask = outer;
    // The frame is still valid here, because FinishTask leaves it alone while running is set. A
    // routine that ran to its end is finished and freed by this call; one that stopped itself is
    // already finished and is freed just below.
    if (task->root.done() && !task->finished) FinishTask(task);
    if (task->finished && task->root) {
        task->root.destroy();
        task->root = {};
        m_tasksDirty = true;
    }
}

void World::FinishTask(RoutineTask* task) {
    // The finished task stays in m_tasks until CompactTasks, so loops over the list keep their
    // positions.
    task->finished = true;
    task->wait = RoutineWait::None;
    task->predicate = nullptr;
    m_tasksDirty = true;
    // Destroying a coroutine that is running is not allowed; ResumeTask frees it afterwards.
    if (!task->running && task->root) {
        task->root.destroy();
        task->root = {};
    }
}

void World::StopRoutine(RoutineHandle handle) {
    if (RoutineTask* t = taskById(handle.id)) FinishTask(t);
}

void World::StopRoutinesOf(Behaviour* host) {
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i]->host == host && !m_tasks[i]->finished) FinishTask(m_tasks[i].get());
}

RoutineTask* World::taskById(uint32_t id) const {
    if (id == 0) return nullptr;
    for (auto& t : m_tasks)
        if (t->id == id && !t->finished) return t.get();
    return nullptr;
}

bool World::IsRoutineRunning(uint32_t id) const { return taskById(id) != nullptr; }

void World::ResumeRoutines(RoutineWait phase) {
    // Routines started during this walk lie beyond n and are not visited. Entries are not removed
    // until CompactTasks, so the indices hold.
    size_t n = m_tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = m_tasks[i].get();
        if (t->finished || t->running) continue;
        bool ready = false;
        switch (t->wait) {
            case RoutineWait::NextFrame:
                // A wait stamped with frame 10 is not ready before frame 11, so a routine resumes
                // at most once per frame here.
                ready = phase == RoutineWait::NextFrame && m_time.frameCount > t->frame;
                break;
            case RoutineWait::Seconds:
                // Compares with scaled time, so this wait stands still at timeScale 0, whereas
                // RealSeconds below keeps running.
                ready = phase == RoutineWait::NextFrame && m_time.frameCount > t->frame && m_time.time >= t->until;
                break;
            case RoutineWait::RealSeconds:
                ready =
                    phase == RoutineWait::NextFrame && m_time.frameCount > t->frame && m_time.unscaledTime >= t->until;
                break;
            case RoutineWait::EndOfFrame:
                ready = phase == RoutineWait::EndOfFrame;
                break;
            case RoutineWait::FixedUpdate:
                ready = phase == RoutineWait::FixedUpdate;
                break;
            case RoutineWait::Until:
                // The predicate is tested last, so it is not called in the phases or frames where
                // the routine could not resume anyway.
                ready =
                    phase == RoutineWait::NextFrame && m_time.frameCount > t->frame && t->predicate && t->predicate();
                break;
            case RoutineWait::Routine:
                // An unknown or stopped id counts as not running, so waiting for a routine that
                // has already ended does not block.
                ready = phase == RoutineWait::NextFrame && !IsRoutineRunning(t->waitFor);
                break;
            case RoutineWait::None:
                break;
        }
        // Re-check: the predicate may have stopped this routine.
        if (ready && !t->finished) ResumeTask(t);
    }
}

void World::CompactTasks() {
    if (!m_tasksDirty) return;
    // A finished task that is still running is kept, because ResumeTask uses it after the
    // coroutine returns and then marks the list dirty again.
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                                 [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->running; }),
                  m_tasks.end());
    m_tasksDirty = false;
}

void* World::FindComponentOfType(detail::ComponentMatch match, bool includeInactive) const {
    for (auto& o : m_objects) {
        if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        // The second test matters before the hidden scene exists, when an object without a scene
        // would compare equal to null.
        if (o->scene() == m_hiddenScene.get() && m_hiddenScene) continue;
        if (void* c = detail::FindComponent(o.get(), match)) return c;
    }
    return nullptr;
}

void World::FindComponentsOfType(detail::ComponentMatch match, bool includeInactive, detail::ComponentSink add,
                                 void* list) const {
    // Matches arrive in creation order, because m_objects keeps it.
    for (auto& o : m_objects) {
        if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (o->scene() == m_hiddenScene.get() && m_hiddenScene) continue;
        detail::FindComponents(o.get(), match, add, list);
    }
}

}  // namespace engine
