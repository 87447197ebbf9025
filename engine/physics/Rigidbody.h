#pragma once
// A body simulated by the physics world: dynamic (forces, gravity, contacts move it and it writes its
// pose back to its transform every step) or kinematic (it follows its transform, or MovePosition/
// MoveRotation targets, and pushes dynamic bodies on its way). The colliders on its object and on
// child objects without a body of their own form its shape.
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsScene;
struct BodyLink;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // kg; > 0; default 1.
    float mass() const { return m_mass; }
    void SetMass(float kg);
    // Linear drag, 1/s; >= 0; default 0. Velocity decays by about exp(-drag * t).
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    // Angular drag, 1/s; >= 0; default 0.05.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool value);
    // Switchable at any time; a body turned dynamic starts at rest from where it is.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints value);

    // Pose as the physics world knows it (the object's pose, not the centre of mass).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body (and its transform) at once.
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    // Moves a kinematic body there during the next step (a dynamic one jumps there before it).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // m/s and rad/s at the centre of mass, world axes. A kinematic body reports the velocity of its last move.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // Centre of mass relative to the object (local axes) and in the world.
    Vector3 centerOfMass() const;
    Vector3 worldCenterOfMass() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v.Field("mass", m_mass);
        v.Field("drag", m_drag);
        v.Field("angularDrag", m_angularDrag);
        v.Field("useGravity", m_useGravity);
        v.Field("isKinematic", m_isKinematic);
        v.Field("constraints", m_constraints);
    }

private:
    friend class PhysicsScene;
    friend class JointSet;
    friend class PhysicsFilter;
    friend class ContactTracker;
    void ApplySettings();

    float m_mass = 1.0f;          // kg; > 0
    float m_drag = 0.0f;          // 1/s linear decay rate
    float m_angularDrag = 0.05f;  // 1/s angular decay rate
    bool m_useGravity = true;     // false: gravity leaves this body alone
    bool m_isKinematic = false;   // true: moved by its transform and Move* calls only
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;  // world-axis freezes
    PhysicsScene* m_scene = nullptr;                                  // the world it joined, null while inactive
    BodyLink* m_link = nullptr;                                       // back-end state, owned by m_scene
};

}  // namespace engine
