/*
 * Creates scene objects, manages their components and active state, and searches for both. The
 * world owns the objects and each object owns its components, so the pointers handed out are
 * borrowed. An object's effective active state combines its own flag with its parent's state; it
 * decides whether an added component is activated at once and whether the scene queries see the
 * object. Component callbacks run in the middle of these operations and may change lists or
 * destroy objects, which is why several steps look things up again afterwards.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(const std::string& name, Scene* scene) : m_name(name), m_scene(scene) {}

GameObject::~GameObject() = default;

// Ownership passes to the world before the Transform exists, and go is a borrowed pointer from
// then on. The object is marked active only at the end, when it has its Transform and its place in
// the scene.
GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    World* w = World::Current();
    if (!w) {
        ENGINE_DEV_FAIL("GameObject::Create: no world");
        Debug::LogError("GameObject::Create called without a world");
        return nullptr;
    }
    if (!scene) scene = w->activeScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* go = w->AdoptObject(std::move(owned));
    // The Transform is attached by hand rather than through AddComponentInstance, because
    // m_transform has to be set as well and no activation is run for it.
    auto t = std::make_unique<Transform>();
    detail::InitComponent<Transform>(*t);
    t->m_gameObject = go;
    go->m_transform = t.get();
    go->m_components.push_back(std::move(t));
    // A new object has no parent, so it belongs among the scene's roots.
    scene->m_roots.push_back(go);
    go->m_activeInHierarchy = true;
    return go;
}

void GameObject::SetLayer(int layer) { m_layer = std::clamp(layer, 0, 31); }

// On an active object the activation callbacks run before this returns. On an inactive one they
// wait until RefreshActiveInHierarchy finds the object active.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy && !m_destroying) raw->InternalActivate();
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    // The Transform cannot be removed: hierarchy walks and searches use m_transform without a null
    // check.
    if (!component || component == m_transform) return;
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == m_components.end()) return;
    // The component is still in the list while its callbacks run, so they can find it there; it is
    // deleted only by the erase below.
    component->InternalDestroy();
    // The callbacks may have changed the list.
    it = std::find_if(m_components.begin(), m_components.end(),
                      [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != m_components.end()) m_components.erase(it);
}

void GameObject::SetActive(bool value) {
    // Setting the same value again must not repeat the callbacks.
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Flip the flag of the whole subtree first, so that an Awake or OnEnable sees its children
    // already active (GetComponentsInChildren finds them), then deliver the callbacks top-down.
    std::vector<GameObject*> changed;
    // Parents are handled before their children, because a child's state is computed from the flag
    // its parent has just been given.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        Transform* p = g->m_transform->parent();
        bool now = g->m_activeSelf && (!p || p->gameObject()->activeInHierarchy());
        // An unchanged object ends the walk on this branch, since its descendants depend on a
        // state that stayed the same. When a parent is switched off, a child that was already off
        // by its own flag is skipped along with everything below it.
        if (now == g->m_activeInHierarchy) continue;
        g->m_activeInHierarchy = now;
        changed.push_back(g);
        auto& kids = g->m_transform->m_children;
        // Pushed in reverse because the stack hands back the last entry first; siblings thus get
        // their callbacks in their list order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // The anchors are collected before the first callback, since a callback may destroy an object
    // further down the list. An anchor held here outlives its object, and a null object in it
    // means there is nothing left to notify.
    std::vector<std::shared_ptr<ObjectAnchor>> anchors;
    anchors.reserve(changed.size());
    for (GameObject* g : changed) anchors.push_back(g->anchor());
    for (size_t k = 0; k < anchors.size(); ++k) {
        auto* g = static_cast<GameObject*>(anchors[k]->object);
        if (!g || g->m_destroying) continue;
        // Read now rather than remembered from the walk, as callbacks of earlier objects may have
        // switched this one again.
        bool now = g->m_activeInHierarchy;
        // Index loop: callbacks may add components.
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            // A callback may have flipped the object back; stop delivering stale transitions.
            if (g->m_activeInHierarchy != now) break;
            // A component added by a callback here is activated by AddComponentInstance if the
            // object is active, and this loop then reaches it too, so InternalActivate can be
            // called twice on it.
            Component* c = g->m_components[i].get();
            if (now)
                c->InternalActivate();
            else
                c->InternalDeactivate();
        }
    }
}

// Returns the first match in the world's object order. Without a slash an object at any depth can
// match; for "A/B/C" each active root named "A" is asked for "B/C" until one has an active match.
// A slash in the name is always taken as a path separator.
GameObject* GameObject::Find(const std::string& name) {
    World* w = World::Current();
    if (!w) return nullptr;
    // A path "A/B" finds a root named A and its descendant B.
    auto slash = name.find('/');
    for (auto& o : w->objects()) {
        if (o->m_destroying || !o->m_activeInHierarchy) continue;
        if (slash == std::string::npos) {
            if (o->m_name == name) return o.get();
        } else if (!o->m_transform->parent() && o->m_name == name.substr(0, slash)) {
            if (Transform* t = o->m_transform->Find(name.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    World* w = World::Current();
    if (!w) return nullptr;
    for (auto& o : w->objects())
        if (!o->m_destroying && o->m_activeInHierarchy && o->m_tag == tag) return o.get();
    return nullptr;
}

// Without a world the list is empty, not an error.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (World* w = World::Current())
        for (auto& o : w->objects())
            if (!o->m_destroying && o->m_activeInHierarchy && o->m_tag == tag) out.push_back(o.get());
    return out;
}

// The cast needs the full definition of GameObject, which is known here. It also selects the
// Object overload, so the function does not call itself.
void Object::Destroy(GameObject* object, float delay) { Destroy(static_cast<Object*>(object), delay); }
void Object::DestroyImmediate(GameObject* object) { DestroyImmediate(static_cast<Object*>(object)); }

namespace detail {

const Object* ObjectOf(const GameObject* object) { return object; }
// An unchecked downcast: the caller must already know that the object is a GameObject.
GameObject* GameObjectOf(Object* object) { return static_cast<GameObject*>(object); }

// The match function returns null for a component of another type and otherwise the pointer to
// hand back. Components are tried in the order they were added, so the first one added wins.
void* FindComponent(const GameObject* object, ComponentMatch match) {
    for (auto& c : object->components())
        if (void* t = match(c.get())) return t;
    return nullptr;
}

void FindComponents(const GameObject* object, ComponentMatch match, ComponentSink add, void* list) {
    for (auto& c : object->components())
        if (void* t = match(c.get())) add(list, t);
}

namespace {
// Depth first, an object's components before its children's. Without `add`, stops at the first
// match and returns it.
void* CollectInChildren(const GameObject* object, ComponentMatch match, bool includeInactive, ComponentSink add,
                        void* list) {
    // An inactive object hides its whole subtree, not just its own components.
    if (!includeInactive && !object->activeInHierarchy()) return nullptr;
    for (auto& c : object->components())
        if (void* t = match(c.get())) {
            if (!add) return t;
            add(list, t);
        }
    Transform* transform = object->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        void* t = CollectInChildren(transform->GetChild(i)->gameObject(), match, includeInactive, add, list);
        // Only a search for a single match stops early. When collecting, results go to the list
        // and the return value stays null.
        if (!add && t) return t;
    }
    return nullptr;
}
}  // namespace

void* FindComponentInChildren(const GameObject* object, ComponentMatch match, bool includeInactive) {
    return CollectInChildren(object, match, includeInactive, nullptr, nullptr);
}

void FindComponentsInChildren(const GameObject* object, ComponentMatch match, bool includeInactive, ComponentSink add,
                              void* list) {
    CollectInChildren(object, match, includeInactive, add, list);
}

// Starts with the object itself and climbs to the root, ignoring whether the objects are active.
void* FindComponentInParent(const GameObject* object, ComponentMatch match) {
    for (Transform* t = object->transform(); t; t = t->parent())
        if (void* c = FindComponent(t->gameObject(), match)) return c;
    return nullptr;
}

}  // namespace detail

}  // namespace engine
