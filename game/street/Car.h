#pragma once
// A car driving towards +X at a constant speed; a "CarEnd" trigger puts it back at its teleport
// point, so a lane is an endless loop.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/StateMachine.h"

class Car : public engine::Behaviour {
public:
    enum class States { START, IDLE, FORWARD, TRIGGERED, COUNT };

    Car();
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void RestartValues();
    engine::Routine Accelerate();

    VTGameplay::StateMachine& stateMachine() { return m_stateMachine; }
    float movementSpeed() const { return m_movementSpeed; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_maxMovementSpeed", m_maxMovementSpeed);
        v.Field("m_accelTimer", m_accelTimer);
        v.Field("m_accelCurve", m_accelCurve);
        v.Field("m_teleportPoint", m_teleportPoint);
    }

private:
    void GameplayEvents_RestartedGame();
    void StartOnEnter();
    void ForwardOnEnter();
    void ForwardOnUpdate();

    VTGameplay::StateMachine m_stateMachine;
    float m_maxMovementSpeed = 8.0f;  // driving speed, units/s
    float m_accelTimer = 1.0f;        // seconds of the unused acceleration ramp
    engine::AnimationCurve m_accelCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // ramp shape 0..1
    float m_movementSpeed = 0.0f;                                                      // current speed, units/s
    engine::Ref<engine::GameObject> m_teleportPoint;  // where the car starts its lane again
    engine::Vector3 m_initPosition;                   // world pose at first activation
    engine::Quaternion m_initRotation;
};
