/*
 * Holds a prop still with frozen constraints, then on its first contact with a "Claw" collider
 * unfreezes the body and applies one push. The collided flag blocks further pushes until
 * RestartValues clears it, which happens at start and on each restart event.
 */
#include "game/street/DestroyableComponent.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameplayEvents.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DestroyableComponent)

void DestroyableComponent::Awake() { m_rigidbody = GetComponent<Rigidbody>(); }

void DestroyableComponent::Start() {
    m_initPosition = transform()->position();
    m_initRotation = transform()->rotation();
    RestartValues();
}

void DestroyableComponent::OnEnable() {
    GameplayEvents::RestartedGame.Add(this, &DestroyableComponent::GameplayEvents_RestartedGame);
}

void DestroyableComponent::OnDisable() {
    GameplayEvents::RestartedGame.Remove(this, &DestroyableComponent::GameplayEvents_RestartedGame);
}

void DestroyableComponent::GameplayEvents_RestartedGame() { RestartValues(); }

void DestroyableComponent::RestartValues() {
    if (m_rigidbody) {
        m_rigidbody->SetConstraints(RigidbodyConstraints::FreezeAll);
        // Cleared so that motion left from a strike does not carry over when the body is next
        // unfrozen.
        m_rigidbody->SetVelocity(Vector3::zero());
        m_rigidbody->SetAngularVelocity(Vector3::zero());
    }
    m_hasCollided = false;
    transform()->SetPositionAndRotation(m_initPosition, m_initRotation);
}

void DestroyableComponent::OnCollisionEnter(const Collision& collision) {
    if (m_hasCollided || !collision.collider || !collision.collider->CompareTag("Claw")) return;
    // Unfrozen before the push, since a fully frozen body would not move.
    if (m_rigidbody) m_rigidbody->SetConstraints(RigidbodyConstraints::None);
    Vector3 dir = (collision.collider->transform()->position() - transform()->position()).normalized();
    AddForce(dir);
    m_hasCollided = true;
}

void DestroyableComponent::AddForce(Vector3 d) {
    // The upward part is fixed at 1 whatever the contact height: a direction of (1, 0, 0) gives a
    // force of (400, 400, 0).
    if (m_rigidbody) m_rigidbody->AddForce(Vector3(d.x, 1.0f, d.z) * m_force, ForceMode::Force);
}
