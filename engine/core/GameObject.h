/*
 * Holds an object's name, tag, layer, active state and components, and gives typed access to the
 * components. Each typed lookup passes a match function for T to an untyped search in detail and
 * casts the result back, so the search loops exist once instead of once per type. AddComponent
 * prepares a new component and passes it to AddComponentInstance, which takes ownership and may
 * activate it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTraits.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or the given one), active, with a Transform.
    static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    const std::string& name() const override { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& tag() const { return m_tag; }
    void SetTag(const std::string& tag) { m_tag = tag; }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    // A cached answer, so asking does not climb the hierarchy. An object whose activeSelf is true
    // still reports false here under an inactive parent.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    template <class T>
    T* AddComponent();
    // Adds a component built elsewhere (the registry's factories); takes ownership.
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        // The cast from void* adjusts nothing, so the match function must return a pointer that
        // was a T* before it became a void*.
        return static_cast<T*>(detail::FindComponent(this, &detail::MatchComponent<T>));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        // The list also travels as void*, so the sink must be the one for the same T as the
        // vector.
        detail::FindComponents(this, &detail::MatchComponent<T>, &detail::AddComponentTo<T>, &out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(detail::FindComponentInChildren(this, &detail::MatchComponent<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        detail::FindComponentsInChildren(this, &detail::MatchComponent<T>, includeInactive, &detail::AddComponentTo<T>,
                                         &out);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(detail::FindComponentInParent(this, &detail::MatchComponent<T>));
    }

    // This is the live list: adding or removing a component while iterating over it invalidates
    // the iterators.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Detaches and deletes a component right away (calls its disable/destroy callbacks).
    void RemoveComponent(Component* component);

    // Scene queries over every loaded scene, active objects only.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Recomputes activeInHierarchy for this subtree and runs the activation callbacks.
    void RefreshActiveInHierarchy();

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    // Leaves the object without a Transform; Create completes it.
    GameObject(const std::string& name, Scene* scene);

    std::string m_name;
    std::string m_tag = "Untagged";
    // SetLayer clamps this to 0..31, so a request for 40 gives 31.
    int m_layer = 0;
    bool m_activeSelf = true;
    // False until Create has attached the Transform, then kept in step by
    // RefreshActiveInHierarchy.
    bool m_activeInHierarchy = false;
    // Borrowed from m_components, which owns the Transform; Create puts it first there.
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    size_t m_worldIndex = 0;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

// T needs a default constructor. InitComponent must come before the hand-over, because on an
// active object AddComponentInstance runs the activation callbacks at once. Whatever the caller
// sets through the returned pointer therefore comes after those callbacks.
template <class T>
T* GameObject::AddComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    detail::InitComponent<T>(*raw);
    AddComponentInstance(std::move(component));
    return raw;
}

}  // namespace engine
