/*
 * Button events choose the drive state, the state machine ramps the speed and wheel spin once per
 * frame in Update, and FixedUpdate turns that speed into a body step that walls can cut short. The
 * two halves meet only in m_movementSpeed and m_movementDirection, so a wall hit in a physics step
 * is felt by the next frame's ramp. The driving code changes direction only at zero speed. Start
 * registers the states and captures the start pose before it enters START.
 */
#include "game/street/GarbageTruckMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameScreenManager.h"
#include "game/street/CameraManager.h"
#include "game/street/TruckUpgrades.h"

using namespace engine;
using Button = GameplayEvents::ButtonType;

ENGINE_REGISTER_COMPONENT(GarbageTruckMovement)

GarbageTruckMovement::GarbageTruckMovement() : m_stateMachine(States::COUNT) {}

void GarbageTruckMovement::Awake() { m_rigidbody = GetComponent<Rigidbody>(); }

void GarbageTruckMovement::OnEnable() {
    GameplayEvents::RestartedGame.Add(this, &GarbageTruckMovement::GameplayEvents_RestartedGame);
    GameplayEvents::GameStarted.Add(this, &GarbageTruckMovement::GameplayEvents_GameStarted);
    GameplayEvents::ButtonDownEvent.Add(this, &GarbageTruckMovement::GameplayEvents_ButtonDown);
    GameplayEvents::ButtonUpEvent.Add(this, &GarbageTruckMovement::GameplayEvents_ButtonUp);
}

// Mirrors OnEnable entry by entry: a subscription added there needs its removal here, or the event
// would still call a disabled truck.
void GarbageTruckMovement::OnDisable() {
    GameplayEvents::RestartedGame.Remove(this, &GarbageTruckMovement::GameplayEvents_RestartedGame);
    GameplayEvents::GameStarted.Remove(this, &GarbageTruckMovement::GameplayEvents_GameStarted);
    GameplayEvents::ButtonDownEvent.Remove(this, &GarbageTruckMovement::GameplayEvents_ButtonDown);
    GameplayEvents::ButtonUpEvent.Remove(this, &GarbageTruckMovement::GameplayEvents_ButtonUp);
}

void GarbageTruckMovement::Start() {
    m_stateMachine.RegisterState(
        States::START, [this] { StartOnEnter(); }, nullptr, nullptr);
    m_stateMachine.RegisterState(
        States::IDLE, [this] { IdleOnEnter(); }, nullptr, nullptr);
    m_stateMachine.RegisterState(
        States::RUN, nullptr, [this] { RunOnUpdate(); }, nullptr);
    m_stateMachine.RegisterState(
        States::STOP, nullptr, [this] { StopOnUpdate(); }, nullptr);
    m_stateMachine.RegisterState(
        States::WIN, [this] { WinOnEnter(); }, nullptr, nullptr);
    // Captured before RestartValues, because entering START places the truck at this pose.
    m_initPosition = transform()->position();
    m_initRotation = transform()->rotation();
    RestartValues();
}

void GarbageTruckMovement::Update() { m_stateMachine.Update(); }

void GarbageTruckMovement::FixedUpdate() {
    // Outside RUN and STOP the body gets no step, so speed left over on entering WIN no longer
    // moves the truck.
    if (m_stateMachine.IsState(States::RUN) || m_stateMachine.IsState(States::STOP)) MovementRB();
}

void GarbageTruckMovement::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // The WIN check keeps a further "Finish" contact from completing the level a second time.
    if (other->CompareTag("Finish") && !m_stateMachine.IsState(States::WIN)) m_stateMachine.SetState(States::WIN);
    if (other->CompareTag("CameraTransition")) {
        if (CameraManager* cm = CameraManager::Instance()) cm->ActivateGarbageTruckCamera();
    }
}

void GarbageTruckMovement::RestartValues() { m_stateMachine.SetState(States::START); }

// Takes effect only at a standstill; a call made while the truck moves is dropped, not remembered.
void GarbageTruckMovement::SwapDirection(Vector3 newDir) {
    if (m_movementSpeed <= 0.0f) m_movementDirection = newDir;
}

void GarbageTruckMovement::GameplayEvents_RestartedGame() { RestartValues(); }
void GarbageTruckMovement::GameplayEvents_GameStarted() {
    // Upgrades are bought between runs: the top speed is read again at each start.
    m_topSpeedMultiplier = TruckUpgrades::TopSpeedMultiplier();
    m_stateMachine.SetState(States::IDLE);
}

void GarbageTruckMovement::GameplayEvents_ButtonDown(Button type) {
    // The arm's buttons arrive through the same events and must neither start nor stop the drive.
    if (type == Button::Arm || type == Button::Fake_Arm) return;
    m_buttonDirection = type == Button::Forward ? ButtonDirection::Forward : ButtonDirection::Backward;
    // Pressing the opposite button while in RUN changes only m_buttonDirection; RunOnUpdate then
    // brakes and turns the truck without a state change.
    if (!m_stateMachine.IsState(States::RUN)) m_stateMachine.SetState(States::RUN);
}

void GarbageTruckMovement::GameplayEvents_ButtonUp(Button type) {
    if (type == Button::Arm || type == Button::Fake_Arm) return;
    m_buttonDirection = ButtonDirection::None;
    m_stateMachine.SetState(States::STOP);
}

// Puts the truck back at its start pose with no speed. The wheel spin is not cleared here but in
// IdleOnEnter.
void GarbageTruckMovement::StartOnEnter() {
    transform()->SetPositionAndRotation(m_initPosition, m_initRotation);
    if (m_rigidbody) m_rigidbody->SetVelocity(Vector3::zero());
    m_movementSpeed = 0.0f;
    m_buttonDirection = ButtonDirection::None;
}

void GarbageTruckMovement::IdleOnEnter() {
    m_movementSpeed = 0.0f;
    m_wheelsMovementSpeed = 0.0f;
    if (m_rigidbody) m_rigidbody->SetVelocity(Vector3::zero());
}

void GarbageTruckMovement::RunOnUpdate() {
    Vector3 dir;
    switch (m_buttonDirection) {
        case ButtonDirection::Forward:
            dir = {-1, 0, 0};
            break;
        case ButtonDirection::Backward:
            dir = {1, 0, 0};
            break;
        case ButtonDirection::None:
            dir = {0, 0, 0};
            break;
    }
    MovementDirection(dir);
    RotateWheels();
}

// Brakes until the speed is exactly zero, then goes to IDLE. From 10 units/s at the default
// deceleration of 10 this takes about one second, with the wheels still turning.
void GarbageTruckMovement::StopOnUpdate() {
    if (m_movementSpeed > 0.0f)
        Decelerate();
    else
        m_stateMachine.SetState(States::IDLE);
    RotateWheels();
}

void GarbageTruckMovement::WinOnEnter() {
    GameplayEvents::SendLevelCompleteEvent();
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
}

// Speeds up only when the wanted direction is already the travel direction. Otherwise it brakes,
// and takes the new direction once the speed reaches zero, so acceleration begins on the following
// update. This holds from a standstill too: the first update only turns, the second gains speed.
void GarbageTruckMovement::MovementDirection(Vector3 dir) {
    if (IsCorrectDirection(dir)) {
        Accelerate();
        return;
    }
    Decelerate();
    if (m_movementSpeed <= 0.0f) m_movementDirection = dir;
}

void GarbageTruckMovement::Accelerate() {
    float dt = Time::deltaTime();
    // The cap includes the upgrade: a maximum of 10 with a multiplier of 1.2 allows 12 units/s.
    m_movementSpeed = Mathf::Clamp(m_movementSpeed + m_accelerationSpeed * dt, 0.0f, topSpeed());
    m_wheelsMovementSpeed =
        Mathf::Clamp(m_wheelsMovementSpeed + m_wheelAccelerationSpeed * dt, 0.0f, m_wheelsMaxMovementSpeed);
}

void GarbageTruckMovement::Decelerate() {
    float dt = Time::deltaTime();
    // The lower clamp makes the speed land on exactly zero, which the turn in MovementDirection
    // and the change to IDLE both wait for.
    m_movementSpeed = Mathf::Clamp(m_movementSpeed - m_decelerationSpeed * dt, 0.0f, topSpeed());
    m_wheelsMovementSpeed =
        Mathf::Clamp(m_wheelsMovementSpeed - m_wheelDecelerationSpeed * dt, 0.0f, m_wheelsMaxMovementSpeed);
}

void GarbageTruckMovement::RotateWheels() {
    // Degrees for this frame about X, with the sign opposite to the travel direction: forward
    // (-1,0,0) at 720 degrees/s and a 1/60 s frame gives +12.
    Vector3 euler = -m_movementDirection * (m_wheelsMovementSpeed * Time::deltaTime());
    for (auto& w : m_wheels)
        if (w) w->transform()->Rotate(euler, true);
}

void GarbageTruckMovement::MovementRB() {
    if (!m_rigidbody) return;
    float h = Time::fixedDeltaTime();
    float step = h * m_movementSpeed;
    // At 10 units/s and a 0.02 s physics step the wish is 0.2 units; the result can only shorten
    // it.
    float free = DistanceToBarrier(step);
    if (free < step) {
        // A kinematic body would sweep through a wall: stop at it instead.
        step = free;
        m_movementSpeed = 0.0f;
        m_wheelsMovementSpeed = 0.0f;
    }
    m_rigidbody->MovePosition(transform()->position() + m_movementDirection * step);
}

// Returns the whole step when no wall is in reach, so the caller can treat any smaller value as a
// hit. With no blocking layers, no step or no direction there is nothing to test.
float GarbageTruckMovement::DistanceToBarrier(float step) const {
    if (m_blockingLayers == 0 || step <= 0.0f || m_movementDirection.sqrMagnitude() == 0.0f) return step;
    Vector3 pos = transform()->position();
    // How far the solid body reaches ahead of its origin in the direction of travel.
    float reach = 0.0f;
    for (Collider* c : m_colliders.Get(gameObject())) {
        // Triggers and disabled colliders stop nothing, so they must not lengthen the truck.
        if (c->isTrigger() || !c->enabled()) continue;
        Bounds b = c->bounds();
        // The middle of the box's leading face. With the origin at x = 50, a box centred at 49
        // with extent 3 and travel along -X, the face is at 46 and the reach is 4.
        Vector3 corner =
            b.center + Vector3(m_movementDirection.x * b.extents.x, 0.0f, m_movementDirection.z * b.extents.z);
        reach = std::max(reach, Vector3::Dot(corner - pos, m_movementDirection));
    }
    RaycastHit hit;
    Vector3 origin = pos + Vector3(0.0f, kBarrierRayHeight, 0.0f);
    // The ray starts at the truck's origin, not at its front, so it must cover the reach as well
    // as the step.
    if (!Physics::Raycast(origin, m_movementDirection, hit, reach + step, m_blockingLayers,
                          QueryTriggerInteraction::Ignore))
        return step;
    // With a reach of 4 and a wall hit at 4.1, 0.08 units remain. A wall closer than reach plus
    // skin gives zero, so the truck is never pushed backward.
    return std::max(0.0f, hit.distance - reach - kBarrierSkin);
}
