#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(const std::string& name, Scene* scene) : m_name(name), m_scene(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    World* w = World::Current();
    if (!w) {
        Debug::LogError("GameObject::Create called without a world");
        return nullptr;
    }
    if (!scene) scene = w->activeScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* go = w->AdoptObject(std::move(owned));
    auto t = std::make_unique<Transform>();
    detail::InitComponent<Transform>(*t);
    t->m_gameObject = go;
    go->m_transform = t.get();
    go->m_components.push_back(std::move(t));
    scene->m_roots.push_back(go);
    go->m_activeInHierarchy = true;
    return go;
}

void GameObject::SetLayer(int layer) { m_layer = std::clamp(layer, 0, 31); }

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy && !m_destroying) raw->InternalActivate();
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    if (!component || component == m_transform) return;
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == m_components.end()) return;
    component->InternalDestroy();
    // The callbacks may have changed the list.
    it = std::find_if(m_components.begin(), m_components.end(),
                      [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != m_components.end()) m_components.erase(it);
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = m_transform->parent();
    bool now = m_activeSelf && (!p || p->gameObject()->activeInHierarchy());
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (m_destroying) return;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < m_components.size(); ++i) {
        // A callback may have flipped us back; stop delivering stale transitions.
        if (m_activeInHierarchy != now) return;
        Component* c = m_components[i].get();
        if (now)
            c->InternalActivate();
        else
            c->InternalDeactivate();
    }
    for (size_t i = 0; i < m_transform->m_children.size(); ++i)
        m_transform->m_children[i]->gameObject()->RefreshActiveInHierarchy();
}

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

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (World* w = World::Current())
        for (auto& o : w->objects())
            if (!o->m_destroying && o->m_activeInHierarchy && o->m_tag == tag) out.push_back(o.get());
    return out;
}

}  // namespace engine
