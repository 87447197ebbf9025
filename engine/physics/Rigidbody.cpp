/*
 * Keeps a component's physics settings and passes them, along with poses, velocities and forces,
 * to the Bullet body that a physics scene holds for it. Activation joins the current scene, and
 * deactivation, destruction or the destructor leaves it. Settings are stored in fields first and
 * then announced to the scene, so they also hold while there is none. With no `m_link`, pose calls
 * fall back to the transform, while velocity and force calls have no effect. Code that finds
 * `m_link` set uses `m_scene` unchecked, so a link must never exist without its scene.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody)

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// One bad number would spread through the solver to everything the body touches.
template <class T>
bool Accept(const Rigidbody* rb, const char* what, T value) {
    if (Finite(value)) return true;
    ENGINE_DEV_FAIL("Rigidbody: not a finite number");
    Debug::LogError(std::string("Rigidbody::") + what + " on '" + rb->name() +
                    "' ignored a value that is not a finite number");
    // Callers return on false before touching the body or the transform, so the previous state
    // stays.
    return false;
}

// Multiplied into a velocity axis by axis: with only Y frozen the factor is (1, 0, 1), and a
// velocity of (3, 5, 2) becomes (3, 0, 2).
btVector3 LinearFactor(RigidbodyConstraints c) {
    return btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                     HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                     HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}
btVector3 AngularFactor(RigidbodyConstraints c) {
    return btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                     HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                     HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (m_scene) m_scene->RemoveBody(this);
}

void Rigidbody::InternalActivate() {
    Component::InternalActivate();
    // A body already in a scene must not be added twice, and one that is being destroyed or
    // inactive in the hierarchy must not join at all.
    if (m_scene || m_destroying || !m_gameObject->activeInHierarchy()) return;
    PhysicsScene* scene = PhysicsScene::Current();
    if (!scene) {
        ENGINE_DEV_FAIL("Rigidbody: no physics world");
        Debug::LogError("Rigidbody on '" + name() + "' has no physics world to join");
        return;
    }
    scene->AddBody(this);
}

void Rigidbody::InternalDeactivate() {
    if (m_scene) m_scene->RemoveBody(this);
}

void Rigidbody::InternalDestroy() {
    // The body leaves the scene before the base class runs its own destroy step.
    if (m_scene) m_scene->RemoveBody(this);
    Component::InternalDestroy();
}

// The scene receives only the pointer, so a setter has to write its field before calling this.
void Rigidbody::ApplySettings() {
    if (m_scene) m_scene->BodySettingsChanged(this);
}

void Rigidbody::SetMass(float kg) {
    // Written as a negated comparison so that NaN is refused too. Zero must not get through, since
    // Bullet treats a body of zero mass as static.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        ENGINE_DEV_FAIL("Rigidbody::SetMass: not a positive number");
        Debug::LogError("Rigidbody mass must be a positive number (got " + std::to_string(kg) + ") on '" + name() +
                        "'");
        return;
    }
    m_mass = kg;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    // Negative values and NaN both fail the comparison and become 0: a drag of -0.5 is stored as
    // 0.
    m_drag = drag > 0.0f ? drag : 0.0f;
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = drag > 0.0f ? drag : 0.0f;
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool value) {
    m_useGravity = value;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (m_isKinematic == value) return;
    m_isKinematic = value;
    if (m_scene) m_scene->BodyTypeChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    m_constraints = value;
    ApplySettings();
}

Vector3 Rigidbody::position() const {
    // Bullet places a body by its centre of mass, which need not be the object's origin, so the
    // pose is taken through ObjectPose. Until the link is built the transform answers.
    if (m_link && m_link->built) return FromBt(PhysicsScene::ObjectPose(*m_link).getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (m_link && m_link->built) return FromBt(PhysicsScene::ObjectPose(*m_link).getRotation());
    return transform()->rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
    if (!Accept(this, "SetPosition", p)) return;
    // A teleport takes a whole pose, so the half that is not changing is read back from the
    // current one.
    if (m_scene)
        m_scene->TeleportBody(this, p, rotation());
    else
        transform()->SetPosition(p);
}

void Rigidbody::SetRotation(Quaternion q) {
    if (!Accept(this, "SetRotation", q)) return;
    if (m_scene)
        m_scene->TeleportBody(this, position(), q);
    else
        transform()->SetRotation(q);
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!Accept(this, "MovePosition", p)) return;
    if (!m_link) {
        transform()->SetPosition(p);
        return;
    }
    // Only a request is recorded here. A second call before it is consumed replaces the first
    // target.
    m_link->hasMovePosition = true;
    m_link->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!Accept(this, "MoveRotation", q)) return;
    if (!m_link) {
        transform()->SetRotation(q);
        return;
    }
    m_link->hasMoveRotation = true;
    // The target is stored at unit length: x, y, z of 0 with w of 2 becomes w of 1.
    m_link->moveRotation = q.normalized();
}

Vector3 Rigidbody::velocity() const { return m_link ? FromBt(m_link->body->getLinearVelocity()) : Vector3::zero(); }

void Rigidbody::SetVelocity(Vector3 v) {
    if (!Accept(this, "SetVelocity", v)) return;
    // A kinematic body's velocity is whatever its moves make it.
    if (!m_link || m_isKinematic) return;
    m_link->body->setLinearVelocity(ToBt(v) * LinearFactor(m_constraints));
    // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping body is not
    // moved. A zero velocity gives no reason to wake it.
    if (v.sqrMagnitude() > 0.0f) m_link->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return m_link ? FromBt(m_link->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!Accept(this, "SetAngularVelocity", w)) return;
    if (!m_link || m_isKinematic) return;
    m_link->body->setAngularVelocity(ToBt(w) * AngularFactor(m_constraints));
    if (w.sqrMagnitude() > 0.0f) m_link->body->activate(true);
}

Vector3 Rigidbody::centerOfMass() const {
    if (!m_link) return Vector3::zero();
    m_scene->SyncForQuery();
    return FromBt(m_link->principal.getOrigin());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!m_link) return transform()->position();
    // Synced before the read, so that a pending move is reflected in the result.
    m_scene->SyncForQuery();
    return FromBt(m_link->body->getCenterOfMassPosition());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Accept(this, "AddForce", force)) return;
    if (!m_link || m_isKinematic) return;
    // Impulses act on the mass right away, so the body must have its real shape and mass.
    m_scene->EnsureBuilt(this);
    btRigidBody* body = m_link->body;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass when it integrates, so this cancels out: at mass 2, an
            // acceleration of 10 becomes a force of 20 and speeds the body up by 10.
            body->applyCentralForce(f * m_mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves. Writing the
            // velocity directly bypasses that, so frozen axes are masked here.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    // Forces on a sleeping body would not be integrated, so every mode ends by waking it.
    body->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!Accept(this, "AddForceAtPosition", force) || !Accept(this, "AddForceAtPosition", position)) return;
    if (!m_link || m_isKinematic) return;
    m_scene->EnsureBuilt(this);
    btRigidBody* body = m_link->body;
    btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass in world axes, and the torque is r x f: a
    // force of (0, 10, 0) at offset (2, 0, 0) gives (0, 0, 20). The centre depends on the shape,
    // so EnsureBuilt has to come first.
    btVector3 r = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, r);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * m_mass, r);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, r);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels for the linear part only: at mass 2, a change of 3 is an impulse of
            // 6 and adds 3. The spin it causes still depends on the inertia.
            body->applyImpulse(f * m_mass, r);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Accept(this, "AddTorque", torque)) return;
    if (!m_link || m_isKinematic) return;
    m_scene->EnsureBuilt(this);
    btRigidBody* body = m_link->body;
    btVector3 t = ToBt(torque);
    // Modes that ignore mass need the world inertia: I = R diag(I_local) R^T.
    auto inertiaTimes = [body](const btVector3& v) {
        const btMatrix3x3& r = body->getWorldTransform().getBasis();
        btVector3 local = r.transpose() * v;
        btVector3 inv = body->getInvInertiaDiagLocal();
        // Bullet keeps inverse inertia, so dividing by it multiplies by the inertia: 3 with an
        // inverse of 0.5 gives 6. An inverse of 0 marks an axis that cannot be turned, which gets
        // 0 instead of a division by zero.
        btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0.0f, inv.y() > 0 ? local.y() / inv.y() : 0.0f,
                         inv.z() > 0 ? local.z() / inv.z() : 0.0f);
        return r * scaled;
    };
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies torque by the inverse world inertia, which undoes this product and
            // leaves the requested angular acceleration.
            body->applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

bool Rigidbody::IsSleeping() const {
    // A body that is not in the world counts as awake, whatever its activation state.
    return m_link && m_link->inWorld && m_link->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!m_link || m_isKinematic) return;
    m_link->body->setLinearVelocity(btVector3(0, 0, 0));
    m_link->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced variant is needed because setActivationState leaves a body alone when its
    // deactivation is disabled. The velocities are cleared first so that it does not resume old
    // motion on waking.
    m_link->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (m_link && !m_isKinematic) m_link->body->activate(true);
}

}  // namespace engine
