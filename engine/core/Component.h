#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Collider;
struct Collision;

namespace detail {
// Component lookups without GameObject's definition, so that headers of components need only its
// declaration: `match` returns the component as the wanted type (a T* as void*) or null, `add`
// appends such a match to a std::vector<T*>. Defined with GameObject.
using ComponentMatch = void* (*)(Component*);
using ComponentSink = void (*)(void* list, void* found);
template <class T>
void* MatchComponent(Component* c) {
    return dynamic_cast<T*>(c);
}
template <class T>
void AddComponentTo(void* list, void* found) {
    static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(found));
}
void* FindComponent(const GameObject* object, ComponentMatch match);
void* FindComponentInChildren(const GameObject* object, ComponentMatch match, bool includeInactive);
void* FindComponentInParent(const GameObject* object, ComponentMatch match);
void FindComponents(const GameObject* object, ComponentMatch match, ComponentSink add, void* list);
void FindComponentsInChildren(const GameObject* object, ComponentMatch match, bool includeInactive, ComponentSink add,
                              void* list);
}  // namespace detail

// A part of a game object. Behaviour adds the enabled flag and the frame callbacks.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Registered type name (the name scenes use), set when the component is created.
    const char* typeName() const { return m_typeName; }
    void SetTypeName(const char* name) { m_typeName = name; }

    // Called by the object when it becomes active in the hierarchy / inactive / goes away.
    virtual void InternalActivate();
    virtual void InternalDeactivate();
    virtual void InternalDestroy();
    bool awoken() const { return m_awoken; }

    // Lifecycle callbacks. Public so that the engine can tell which ones a type overrides.
    virtual void Awake() {}
    virtual void OnDestroy() {}

    template <class V>
    void Reflect(V&) {}

protected:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    const char* m_typeName = "Component";
    bool m_awoken = false;
};

template <class T>
T* Component::GetComponent() const {
    return static_cast<T*>(detail::FindComponent(m_gameObject, &detail::MatchComponent<T>));
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return static_cast<T*>(detail::FindComponentInChildren(m_gameObject, &detail::MatchComponent<T>, inc));
}
template <class T>
T* Component::GetComponentInParent() const {
    return static_cast<T*>(detail::FindComponentInParent(m_gameObject, &detail::MatchComponent<T>));
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    std::vector<T*> out;
    detail::FindComponents(m_gameObject, &detail::MatchComponent<T>, &detail::AddComponentTo<T>, &out);
    return out;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    std::vector<T*> out;
    detail::FindComponentsInChildren(m_gameObject, &detail::MatchComponent<T>, inc, &detail::AddComponentTo<T>, &out);
    return out;
}

}  // namespace engine
