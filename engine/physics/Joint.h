#pragma once
// Base of the joints that tie the body on this object to another body (or to the world). The joint is
// built from the poses the two bodies have when it joins the world, so the connected anchor is the
// place where the anchor lies at that moment.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsScene;
struct JointLink;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // The other body; null ties this body to a fixed point in the world.
    Rigidbody* connectedBody() const { return m_connectedBody.get(); }
    void SetConnectedBody(Rigidbody* body);
    // Pivot in this object's local frame (local units); default (0, 0, 0).
    Vector3 anchor() const { return m_anchor; }
    void SetAnchor(Vector3 a);
    // Main axis of the joint in this object's local frame; default (1, 0, 0).
    Vector3 axis() const { return m_axis; }
    void SetAxis(Vector3 a);
    // Whether the two bodies still collide with each other; default false.
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool value);

    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v.Field("connectedBody", m_connectedBody);
        v.Field("anchor", m_anchor);
        v.Field("axis", m_axis);
        v.Field("enableCollision", m_enableCollision);
    }

protected:
    // Subclasses call this when a field that shapes the joint changes.
    void JointChanged();

private:
    friend class PhysicsScene;
    friend class JointSet;
    // Builds the constraint from the bodies' current poses (b null: the world).
    btTypedConstraint* Connect(btRigidBody& a, btRigidBody* b) const;
    // Builds the constraint between the frames (each in its body's centre-of-mass frame; x along the
    // axis). `b` is null for a joint to the world.
    virtual btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                const btTransform& frameB) const = 0;
    // Second axis of the joint frame (its z), in this object's local frame.
    virtual Vector3 secondaryAxis() const { return Vector3::up(); }

    Ref<Rigidbody> m_connectedBody;     // null: the world
    Vector3 m_anchor;                   // local pivot
    Vector3 m_axis = Vector3::right();  // local main axis
    bool m_enableCollision = false;     // false: the two bodies pass through each other
    PhysicsScene* m_scene = nullptr;    // the world it joined, null while out
    JointLink* m_link = nullptr;        // back-end state, owned by m_scene
};

}  // namespace engine
