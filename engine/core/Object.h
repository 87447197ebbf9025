#pragma once
// Base of everything that lives in the scene graph (game objects and components), with the
// liveness anchor that lets Ref<T> notice destruction.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectAnchor {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return m_instanceId; }
    const std::shared_ptr<ObjectAnchor>& anchor() const { return m_anchor; }
    // True between a Destroy call and the end of the frame that carries it out.
    bool IsDestroying() const { return m_destroying; }

    virtual const std::string& name() const = 0;

    // Queues destruction for the end of the frame (after `delay` scaled seconds when > 0).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once; callers must not be iterating over what they destroy.
    static void DestroyImmediate(Object* object);
    // The same for a game object where GameObject is only declared (`Destroy(gameObject())` from a
    // component); defined with GameObject.
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void DestroyImmediate(GameObject* object);

protected:
    friend class World;
    bool m_destroying = false;

private:
    std::shared_ptr<ObjectAnchor> m_anchor;
    int64_t m_instanceId;
};

}  // namespace engine
