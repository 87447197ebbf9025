/*
 * Moves a collider in and out of the current physics world as its component is activated, disabled
 * or destroyed. Join and Leave carry this out, and m_scene, null while out, tells the setters
 * whether there is a world to inform. Shape and trigger edits are passed to the scene, whose link
 * supplies the owning body and the shape for bounds.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already (deactivation or destruction); never call back into a half-destroyed object.
    if (m_scene) m_scene->RemoveCollider(this, false);
}

void Collider::Join() {
    // Activation and enabling both end here, so the conditions are tested in one place; a collider
    // already in a world is not added twice.
    if (m_scene || !m_enabled || m_destroying || !m_gameObject || !m_gameObject->activeInHierarchy()) return;
    PhysicsScene* scene = PhysicsScene::Current();
    if (!scene) {
        ENGINE_DEV_FAIL("Collider: no physics world");
        Debug::LogError("Collider on '" + name() + "' has no physics world to join");
        return;
    }
    scene->AddCollider(this);
}

void Collider::Leave() {
    if (m_scene) m_scene->RemoveCollider(this);
}

void Collider::InternalActivate() {
    Component::InternalActivate();
    Join();
}

void Collider::InternalDeactivate() { Leave(); }

void Collider::InternalDestroy() {
    Leave();
    Component::InternalDestroy();
}

void Collider::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // Before the object has awoken only the flag is stored; the Join from InternalActivate reads
    // it later.
    if (!m_awoken) return;
    if (value)
        Join();
    else
        Leave();
}

void Collider::SetIsTrigger(bool value) {
    if (m_isTrigger == value) return;
    m_isTrigger = value;
    if (m_scene) m_scene->ColliderShapeChanged(this);
}

void Collider::ShapeChanged() {
    if (m_scene) m_scene->ColliderShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A collider just moved under a body belongs to it once the world has seen the move.
    if (m_scene) m_scene->SyncForQuery();
    return m_link ? m_link->owner : nullptr;
}

Bounds Collider::bounds() const {
    Bounds b(transform()->position(), Vector3::zero());
    if (!m_link || !m_link->shape) return b;
    btTransform pose = PhysicsScene::ColliderPose(this);
    btVector3 lo, hi;
    m_link->shape->getAabb(pose, lo, hi);
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

}  // namespace engine
