/*
 * Remembers where each trash piece lies when the bin is created and puts it back there whenever
 * the start state is entered, then lets it settle and freezes it. Whether the bin is still full is
 * not stored: it is read from the kinematic flag of the trash, which Settle sets and ThrowTrash
 * clears. A claw hit and FreeComponent both spill through ThrowTrash, so one filling spills once.
 */
#include "game/street/Bin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Bin)

void Bin::Awake() {
    HookableComponent::Awake();
    m_trashRB.clear();
    m_trashParents.clear();
    m_trashPositions.clear();
    m_trashRotations.clear();
    if (!m_trashParent) return;
    for (Rigidbody* rb : m_trashParent->GetComponentsInChildren<Rigidbody>()) {
        // The four lists share one index, which StartOnEnter relies on, so they must be filled and
        // cleared together.
        m_trashRB.emplace_back(rb);
        m_trashParents.push_back(rb->transform()->parent());
        m_trashPositions.push_back(rb->transform()->position());
        m_trashRotations.push_back(rb->transform()->rotation());
    }
}

std::vector<Rigidbody*> Bin::trashBodies() const {
    std::vector<Rigidbody*> out;
    for (const auto& rb : m_trashRB)
        if (rb) out.push_back(rb.get());
    return out;
}

// The first piece stands for all of them, because Settle and ThrowTrash switch every body
// together.
bool Bin::trashInside() const { return !m_trashRB.empty() && m_trashRB.front() && m_trashRB.front()->isKinematic(); }

void Bin::StartOnEnter() {
    HookableComponent::StartOnEnter();
    for (size_t i = 0; i < m_trashRB.size(); ++i) {
        // A piece destroyed meanwhile is simply gone from the bin.
        if (!m_trashRB[i]) continue;
        Transform* t = m_trashRB[i]->transform();
        // ThrowTrash may have detached the piece, so its parent comes back first and the recorded
        // world pose is set after it.
        t->SetParent(m_trashParents[i].get(), true);
        t->SetPositionAndRotation(m_trashPositions[i], m_trashRotations[i]);
        // Without this a piece would carry the motion of its last spill into the refilled bin.
        m_trashRB[i]->SetVelocity(Vector3::zero());
        m_trashRB[i]->SetAngularVelocity(Vector3::zero());
    }
    IgnoreLayer("Bin", false);
    StartRoutine(Settle());
}

Routine Bin::Settle() {
    // The trash drops into place for half a second, then freezes inside the bin.
    for (Rigidbody* rb : trashBodies()) rb->SetIsKinematic(false);
    // During this wait the pieces are not kinematic, so trashInside() is false and a claw hit
    // spills nothing. The bodies are fetched again afterwards because a piece may be destroyed
    // meanwhile.
    co_await WaitForSeconds(0.5f);
    for (Rigidbody* rb : trashBodies()) rb->SetIsKinematic(true);
}

void Bin::HookedOnEnter() {
    HookableComponent::HookedOnEnter();
    IgnoreLayer("Bin", true);
}

void Bin::FreeOnEnter() {
    HookableComponent::FreeOnEnter();
    if (m_specialThrow) {
        ThrowForce();
        // One fling for each ActivateSpecial(true); the next release is an ordinary one.
        m_specialThrow = false;
    }
}

void Bin::FreeComponent(bool correct) {
    HookableComponent::FreeComponent(correct);
    // Forces do not move a kinematic body, so the trash is loosened before FREE is entered, where
    // ThrowForce may push it.
    ThrowTrash();
    m_stateMachine.SetState(States::FREE);
}

void Bin::OnCollisionEnter(const Collision& collision) {
    if (collision.collider && collision.collider->CompareTag("Claw")) ThrowTrash();
}

void Bin::ThrowTrash() {
    // A bin without trash bodies has nothing to spill.
    if (!trashInside()) return;
    for (Rigidbody* rb : trashBodies()) {
        rb->SetIsKinematic(false);
        // Detached, the piece no longer follows the bin.
        rb->transform()->SetParent(nullptr, true);
    }
}

void Bin::ThrowForce() {
    if (m_rigidbody) {
        m_rigidbody->AddForce(Vector3(0, 0, -1) * kBinThrowForce, ForceMode::Force);
        m_rigidbody->AddTorque(Vector3(-1, 0, 0) * kBinThrowTorque, ForceMode::Force);
    }
    for (Rigidbody* rb : trashBodies()) rb->AddForce(Vector3(0, 0, -1) * kTrashThrowForce, ForceMode::Force);
}

// Ends the ignoring that HookedOnEnter turned on, half a second after being started; StartOnEnter
// ends it at once.
Routine Bin::DoNotIgnoreLayer() {
    co_await WaitForSeconds(0.5f);
    IgnoreLayer("Bin", false);
}
