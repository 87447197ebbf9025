/*
 * Drives a car along world X through a small state machine: START puts it back at its recorded
 * pose and hands over at once to FORWARD, which moves it on each update. A restart event just sets
 * START again, so the first start and later ones share one path.
 */
#include "game/street/Car.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameplayEvents.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Car)

Car::Car() : m_stateMachine(States::COUNT) {}

void Car::Start() {
    m_stateMachine.RegisterState(
        States::START, [this] { StartOnEnter(); }, nullptr, nullptr);
    m_stateMachine.RegisterState(
        States::FORWARD, [this] { ForwardOnEnter(); }, [this] { ForwardOnUpdate(); }, nullptr);
    // The pose must be recorded before RestartValues, because entering START writes it back to the
    // transform.
    m_initPosition = transform()->position();
    m_initRotation = transform()->rotation();
    RestartValues();
}

void Car::Update() { m_stateMachine.Update(); }

void Car::OnEnable() { GameplayEvents::RestartedGame.Add(this, &Car::GameplayEvents_RestartedGame); }
void Car::OnDisable() { GameplayEvents::RestartedGame.Remove(this, &Car::GameplayEvents_RestartedGame); }
void Car::GameplayEvents_RestartedGame() { RestartValues(); }

void Car::RestartValues() { m_stateMachine.SetState(States::START); }

void Car::StartOnEnter() {
    transform()->SetPositionAndRotation(m_initPosition, m_initRotation);
    m_movementSpeed = 0.0f;
    m_stateMachine.SetState(States::FORWARD);
}

void Car::ForwardOnEnter() { m_movementSpeed = m_maxMovementSpeed; }

void Car::ForwardOnUpdate() {
    Vector3 p = transform()->position();
    // Scaled by frame time: at 8 units/s a 0.02 s frame adds 0.16 to x.
    p.x += m_movementSpeed * Time::deltaTime();
    transform()->SetPosition(p);
}

void Car::OnTriggerEnter(Collider* other) {
    // Only the position changes; rotation, speed and state are kept, so the car drives on from the
    // teleport point.
    if (other && other->CompareTag("CarEnd") && m_teleportPoint)
        transform()->SetPosition(m_teleportPoint->transform()->position());
}

Routine Car::Accelerate() {
    float timer = 0.0f;
    while (timer < m_accelTimer) {
        m_movementSpeed = Mathf::Lerp(0.0f, m_maxMovementSpeed, m_accelCurve.Evaluate(timer / m_accelTimer));
        timer += Time::deltaTime();
        co_await NextFrame();
    }
    m_movementSpeed = m_maxMovementSpeed;
}
