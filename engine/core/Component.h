#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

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

}  // namespace engine
