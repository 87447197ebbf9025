/*
 * Walks a pedestrian in physics steps and switches its body between animated and ragdoll as its
 * state changes. Walking happens only in HOOKABLE; a touch of the claw there, or
 * FreeComponent(true), leads to FINISH, where the body collapses and the knock-over event is sent.
 * StartOnEnter reverses this by restoring the bone poses recorded in Awake, so Awake must run
 * while the body still stands. Each state handler calls its base version before adding its own
 * effects.
 */
#include "game/street/PedestrianBot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameplayEvents.h"
#include "services/UIAnimator.h"

using namespace engine;
using VTCore::UI::UIAnimator;

ENGINE_REGISTER_COMPONENT(PedestrianBot)

void PedestrianBot::Awake() {
    HookableComponent::Awake();
    m_animator = GetComponentInChildren<Animator>(true);
    m_UIAnimator = GetComponentInChildren<UIAnimator>(true);
    m_mainCollider = GetComponent<Collider>();
    m_ragdollColliders.clear();
    m_ragdollRigidBodies.clear();
    if (m_ragdollsParent) {
        // Colliders are taken from active objects only, bodies from inactive ones too, so the two
        // lists need not match by index.
        m_ragdollColliders = m_ragdollsParent->GetComponentsInChildren<Collider>(false);
        m_ragdollRigidBodies = m_ragdollsParent->GetComponentsInChildren<Rigidbody>(true);
    }
    // Filled in the order of m_ragdollRigidBodies, because Ragdoll pairs the two lists by index.
    m_boneRest.clear();
    for (Rigidbody* rb : m_ragdollRigidBodies)
        m_boneRest.emplace_back(rb->transform()->localPosition(), rb->transform()->localRotation());
}

void PedestrianBot::FixedUpdate() {
    if (m_stateMachine.IsState(States::HOOKABLE)) Walk(Time::fixedDeltaTime());
}

bool PedestrianBot::TurnAtLaneEnd() {
    if (m_laneLength <= 0.0f) return false;
    Transform* t = transform();
    Vector3 lane = m_initRotation * Vector3::forward();
    // Signed distance walked along the starting heading; sideways drift from steering does not
    // count.
    float along = Vector3::Dot(t->position() - m_initPosition, lane);
    bool outbound = Vector3::Dot(t->forward(), lane) > 0.0f;
    // Heading and distance are tested together so that it turns once per end. With a lane of 20,
    // at 20.3 it turns back; at 20.1 on the next step it is inbound and still above 0, so it keeps
    // walking instead of flipping again.
    if ((outbound && along < m_laneLength) || (!outbound && along > 0.0f)) return false;
    Quaternion about = Quaternion::LookRotation(outbound ? -lane : lane, Vector3::up());
    t->SetRotation(about);
    return true;
}

void PedestrianBot::Walk(float h) {
    // Must come before the heading is read, so that a turn already counts in this step.
    TurnAtLaneEnd();
    Transform* t = transform();
    Vector3 forward = t->forward();
    Vector3 right = t->right();
    Vector3 origin = m_rayOrigin ? m_rayOrigin->transform()->position() : t->position();
    RaycastHit hit;
    Vector3 dir;
    // Something within 5 units straight ahead makes it veer left. Otherwise a second ray, 0.9 to
    // the left, makes it veer right, away from what it would brush past on that side.
    if (Physics::Raycast(origin, forward, hit, 5.0f)) {
        dir = forward - right * 0.2f;
    } else if (Physics::Raycast(origin - right * 0.9f, forward, hit, 5.0f)) {
        dir = forward + right * 0.2f;
    } else {
        dir = forward;
    }
    m_lastDir = dir;
    // A veering direction is not normalised: its length is about 1.02, so the walker is some 2%
    // faster while steering. At speed 10 and a step of 0.02 s it moves about 0.2 units.
    if (m_rigidbody) m_rigidbody->MovePosition(t->position() + dir * m_speed * h);
    // The model is turned separately from the walker's own transform, whose heading the rays and
    // the lane test use, so veering does not add up from step to step.
    if (m_model) m_model->transform()->SetRotation(Quaternion::LookRotation(dir, Vector3::up()));
}

void PedestrianBot::OnCollisionEnter(const Collision& collision) {
    // The state test keeps the claw that is already holding the pedestrian from knocking it over.
    if (collision.collider && collision.collider->CompareTag("Claw") && m_stateMachine.IsState(States::HOOKABLE))
        m_stateMachine.SetState(States::FINISH);
}

void PedestrianBot::StartOnEnter() {
    HookableComponent::StartOnEnter();
    IgnoreLayer("Pedestrian", false);
    Ragdoll(false);
}

void PedestrianBot::HookableOnEnter() {
    HookableComponent::HookableOnEnter();
    PlayWalk();
}

void PedestrianBot::HookedOnEnter() {
    HookableComponent::HookedOnEnter();
    IgnoreLayer("Pedestrian", true);
    PlayNervous();
}

void PedestrianBot::FreeOnEnter() { HookableComponent::FreeOnEnter(); }

void PedestrianBot::FinishOnEnter() {
    HookableComponent::FinishOnEnter();
    Ragdoll(true);
    GameplayEvents::SendPedestrianKnockedOver(gameObject());
    // Only a drop from the claw gets this push, along world -Z; a pedestrian struck while walking
    // just collapses.
    if (m_stateMachine.GetLastState() == static_cast<int>(States::HOOKED))
        ApplyForceToRagdoll(Vector3(0, 0, -1), m_force);
}

void PedestrianBot::FreeComponent(bool correct) {
    HookableComponent::FreeComponent(correct);
    m_stateMachine.SetState(correct ? States::FINISH : States::FREE);
}

Routine PedestrianBot::DoNotIgnoreLayer() {
    // Collisions ignored since HookedOnEnter stay ignored for another half second once this
    // routine starts.
    co_await WaitForSeconds(0.5f);
    IgnoreLayer("Pedestrian", false);
}

void PedestrianBot::Ragdoll(bool ragdoll) {
    // The animator must be off while physics moves the bones, or both would write their poses.
    if (m_animator) m_animator->SetEnabled(!ragdoll);
    for (Collider* c : m_ragdollColliders) c->SetEnabled(ragdoll);
    for (size_t i = 0; i < m_ragdollRigidBodies.size(); ++i) {
        Rigidbody* rb = m_ragdollRigidBodies[i];
        rb->SetIsKinematic(!ragdoll);
        // Bones that fell as a ragdoll go back to their place in the body.
        if (!ragdoll && i < m_boneRest.size()) {
            rb->transform()->SetLocalPosition(m_boneRest[i].first);
            rb->transform()->SetLocalRotation(m_boneRest[i].second);
        }
    }
}

void PedestrianBot::ApplyForceToRagdoll(Vector3 direction, float strength) {
    // VelocityChange ignores mass, so light and heavy bones gain the same speed and the body moves
    // as one.
    for (Rigidbody* rb : m_ragdollRigidBodies) rb->AddForce(direction * strength, ForceMode::VelocityChange);
}

void PedestrianBot::ApplyTorqueToRagdoll(Vector3 direction, float strength) {
    for (Rigidbody* rb : m_ragdollRigidBodies) rb->AddTorque(direction * strength, ForceMode::VelocityChange);
}

void PedestrianBot::PlayWalk() {
    if (m_UIAnimator) m_UIAnimator->PlayAnimation("Walk", nullptr, 0.0f, false, 0.0f, 0);
}

void PedestrianBot::PlayNervous() {
    if (m_UIAnimator) m_UIAnimator->PlayAnimation("WalkScary", nullptr, 0.0f, false, 0.0f, 0);
}
