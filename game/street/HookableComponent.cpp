/*
 * Moves a street object between resting and being carried, with each state's enter handler setting
 * the parent and the kinematic flag that fit it. A grab goes from HOOKABLE to HOOKED, and a
 * release goes through FREE back to HOOKABLE. START and FREE are passing states that request
 * HOOKABLE themselves. Derived kinds extend the handlers to switch claw collisions and must
 * request FREE on release.
 */
#include "game/street/HookableComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameplayEvents.h"

using namespace engine;

HookableComponent::HookableComponent() : m_stateMachine(States::COUNT) {}

void HookableComponent::Awake() { m_rigidbody = GetComponent<Rigidbody>(); }

void HookableComponent::Start() {
    m_stateMachine.RegisterState(
        States::START, [this] { StartOnEnter(); }, nullptr, nullptr);
    m_stateMachine.RegisterState(
        States::HOOKABLE, [this] { HookableOnEnter(); }, nullptr, nullptr);
    m_stateMachine.RegisterState(
        States::HOOKED, [this] { HookedOnEnter(); }, nullptr, nullptr);
    m_stateMachine.RegisterState(
        States::FREE, [this] { FreeOnEnter(); }, nullptr, nullptr);
    m_stateMachine.RegisterState(
        States::FINISH, [this] { FinishOnEnter(); }, nullptr, nullptr);
    // Parent and pose are saved before RestartValues, since entering START puts the object back to
    // them.
    m_initParent = transform()->parent();
    m_initPosition = transform()->position();
    m_initRotation = transform()->rotation();
    RestartValues();
}

void HookableComponent::Update() { m_stateMachine.Update(); }

void HookableComponent::OnEnable() {
    GameplayEvents::RestartedGame.Add(this, &HookableComponent::GameplayEvents_RestartedGame);
}

void HookableComponent::OnDisable() {
    GameplayEvents::RestartedGame.Remove(this, &HookableComponent::GameplayEvents_RestartedGame);
}

void HookableComponent::GameplayEvents_RestartedGame() { RestartValues(); }

void HookableComponent::HookComponent(GameObject* component) {
    // Checked before the parent changes, so an object already held is not moved to another pivot.
    if (!m_stateMachine.IsState(States::HOOKABLE) || !component) return;
    transform()->SetParent(component->transform(), true);
    m_stateMachine.SetState(States::HOOKED);
}

// Only starts the delayed return of claw collisions, and only for a correct release; the change to
// FREE is left to the override.
void HookableComponent::FreeComponent(bool correct) {
    if (correct) StartRoutine(DoNotIgnoreLayer());
}

void HookableComponent::RestartValues() { m_stateMachine.SetState(States::START); }

void HookableComponent::IgnoreLayer(const std::string& layer, bool ignore) {
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer(layer), LayerMask::NameToLayer("Claw"), ignore);
}

void HookableComponent::AttachToInitParent() { transform()->SetParent(m_initParent.get(), true); }

void HookableComponent::SetKinematic(bool kinematic) {
    if (m_rigidbody) m_rigidbody->SetIsKinematic(kinematic);
}

void HookableComponent::StartOnEnter() {
    AttachToInitParent();
    transform()->SetPositionAndRotation(m_initPosition, m_initRotation);
    SetKinematic(false);
    // Put back at rest: a body restarted in mid-fall would otherwise keep falling from its start.
    if (m_rigidbody) {
        m_rigidbody->SetVelocity(Vector3::zero());
        m_rigidbody->SetAngularVelocity(Vector3::zero());
    }
    m_stateMachine.SetState(States::HOOKABLE);
}

// This is where a released object leaves the claw pivot: FREE leads here, and the old parent is
// restored with the world pose kept.
void HookableComponent::HookableOnEnter() { AttachToInitParent(); }

// While kinematic, the body follows the pivot instead of being pulled away by gravity or contacts.
void HookableComponent::HookedOnEnter() { SetKinematic(true); }

void HookableComponent::FreeOnEnter() {
    SetKinematic(false);
    m_stateMachine.SetState(States::HOOKABLE);
}

void HookableComponent::FinishOnEnter() { AttachToInitParent(); }
