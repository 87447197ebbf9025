#pragma once
// Base of every collider shape. A collider on an object with a Rigidbody, or below one without a body of
// its own in between, is part of that body's shape; otherwise it is static and follows its transform.
// A trigger reports overlaps (OnTriggerEnter/Exit) instead of colliding.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"

class btCollisionShape;

namespace engine {

class PhysicsScene;
class Rigidbody;
struct ColliderLink;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool value);
    // The body this collider belongs to, null when static or not in a world.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty at the object's position while not in a world.
    Bounds bounds() const;

    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v.Field("enabled", m_enabled);
        v.Field("isTrigger", m_isTrigger);
    }

protected:
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();

private:
    friend class PhysicsScene;
    friend class PhysicsFilter;
    friend class ContactTracker;
    friend class Physics;
    // Builds the shape for the given world scale (nullptr when the data make no shape; the reason is
    // logged). `forDynamicBody` asks for a shape that a moving body can use.
    virtual btCollisionShape* CreateShape(Vector3 lossyScale, bool forDynamicBody) const = 0;
    // Where the shape sits in the object's local frame (unscaled units).
    virtual Vector3 shapeCenter() const { return Vector3::zero(); }
    // Volume of the shape at that scale, m^3; shares a body's mass between its colliders.
    virtual float Volume(Vector3 lossyScale) const = 0;
    // True for shapes that only static or kinematic bodies can use as they are.
    virtual bool isConcave() const { return false; }

    void Join();
    void Leave();

    bool m_enabled = true;            // false: the collider takes no part in the world
    bool m_isTrigger = false;         // true: reports overlaps, never pushes
    PhysicsScene* m_scene = nullptr;  // the world it joined, null while out
    ColliderLink* m_link = nullptr;   // back-end state, owned by m_scene
};

}  // namespace engine
