/*
 * Keeps a joint's membership in the physics world in step with its component, and turns its local
 * anchor and axes into the frames a Bullet constraint needs. The setters store the value and
 * report the change if the joint is in a world; Connect reads the stored fields when the
 * constraint is built.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Orthonormal frame with x along `axis` and z as close to `secondary` as x allows.
btMatrix3x3 FrameBasis(Vector3 axis, Vector3 secondary) {
    btVector3 x = ToBt(axis);
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 z = ToBt(secondary);
    // Remove the part along x, leaving z perpendicular. Axis (1, 0, 0) with secondary (1, 1, 0)
    // gives z (0, 1, 0) and y (0, 0, -1).
    z -= x * x.dot(z);
    if (z.length2() < 1e-12f) {
        // Any perpendicular will do when the two axes are parallel.
        btVector3 y;
        btPlaneSpace1(x, y, z);
    }
    z.normalize();
    btVector3 y = z.cross(x);
    // btMatrix3x3 takes its elements row by row, so the axes end up as columns.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (m_scene) m_scene->RemoveJoint(this);
}

void Joint::InternalActivate() {
    Component::InternalActivate();
    if (m_scene || m_destroying || !m_gameObject->activeInHierarchy()) return;
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->AddJoint(this);
}

void Joint::InternalDeactivate() {
    if (m_scene) m_scene->RemoveJoint(this);
}

void Joint::InternalDestroy() {
    if (m_scene) m_scene->RemoveJoint(this);
    Component::InternalDestroy();
}

void Joint::JointChanged() {
    if (m_scene) m_scene->JointChanged(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
    JointChanged();
}

void Joint::SetAnchor(Vector3 a) {
    m_anchor = a;
    JointChanged();
}

void Joint::SetAxis(Vector3 a) {
    m_axis = a;
    JointChanged();
}

void Joint::SetEnableCollision(bool value) {
    m_enableCollision = value;
    JointChanged();
}

btTypedConstraint* Joint::Connect(btRigidBody& a, btRigidBody* b) const {
    const Transform* t = transform();
    btTransform joint(btMatrix3x3(ToBt(t->rotation())) * FrameBasis(m_axis, secondaryAxis()),
                      ToBt(t->TransformPoint(m_anchor)));
    // Both frames describe the same world pose, so the constraint starts without error. Without b
    // the world is the other side and the joint pose serves unchanged.
    btTransform frameA = a.getWorldTransform().inverse() * joint;
    btTransform frameB = b ? b->getWorldTransform().inverse() * joint : joint;
    return CreateConstraint(a, b, frameA, frameB);
}

}  // namespace engine
