#pragma once
// Drives the truck along the street (world X; forward is -X) from the hub's drive buttons: ramps
// the speed, spins the wheels and moves the kinematic body in physics steps; entering the
// "Finish" trigger completes the level.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/StateMachine.h"
#include "game/street/ChildColliderCache.h"

namespace engine {
class Rigidbody;
class GameObject;
}  // namespace engine

class GarbageTruckMovement : public engine::Behaviour {
public:
    enum class States { START, IDLE, RUN, STOP, WIN, FAIL, COUNT };
    enum class ButtonDirection { Forward, Backward, None };

    GarbageTruckMovement();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void RestartValues();
    void SwapDirection(engine::Vector3 newDir);

    VTGameplay::StateMachine& stateMachine() { return m_stateMachine; }
    float movementSpeed() const { return m_movementSpeed; }
    float wheelsMovementSpeed() const { return m_wheelsMovementSpeed; }
    engine::Vector3 movementDirection() const { return m_movementDirection; }
    ButtonDirection buttonDirection() const { return m_buttonDirection; }
    float maxMovementSpeed() const { return m_maxMovementSpeed; }
    // The top speed with the engine upgrade bought (read at each game start).
    float topSpeed() const { return m_maxMovementSpeed * m_topSpeedMultiplier; }
    float decelerationSpeed() const { return m_decelerationSpeed; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_maxMovementSpeed", m_maxMovementSpeed);
        v.Field("m_accelerationSpeed", m_accelerationSpeed);
        v.Field("m_decelerationSpeed", m_decelerationSpeed);
        v.Field("m_wheels", m_wheels);
        v.Field("m_wheelsMaxMovementSpeed", m_wheelsMaxMovementSpeed);
        v.Field("m_wheelAccelerationSpeed", m_wheelAccelerationSpeed);
        v.Field("m_wheelDecelerationSpeed", m_wheelDecelerationSpeed);
        v.Field("m_blockingLayers", m_blockingLayers);
    }

private:
    void GameplayEvents_RestartedGame();
    void GameplayEvents_GameStarted();
    void GameplayEvents_ButtonDown(GameplayEvents::ButtonType type);
    void GameplayEvents_ButtonUp(GameplayEvents::ButtonType type);

    void StartOnEnter();
    void IdleOnEnter();
    void RunOnUpdate();
    void StopOnUpdate();
    void WinOnEnter();

    void MovementDirection(engine::Vector3 dir);
    bool IsCorrectDirection(engine::Vector3 dir) const { return m_movementDirection == dir; }
    void Accelerate();
    void Decelerate();
    void RotateWheels();
    void MovementRB();
    // How far the body may travel this step before it meets a collider of m_blockingLayers.
    float DistanceToBarrier(float step) const;

    VTGameplay::StateMachine m_stateMachine;
    float m_maxMovementSpeed = 10.0f;                              // top speed, units/s
    float m_topSpeedMultiplier = 1.0f;                             // from the engine upgrade, at each start
    float m_accelerationSpeed = 5.0f;                              // speed gained per second while driving on
    float m_decelerationSpeed = 10.0f;                             // speed lost per second while braking or reversing
    float m_movementSpeed = 0.0f;                                  // current speed, 0..m_maxMovementSpeed
    engine::Vector3 m_movementDirection;                           // (-1,0,0), (1,0,0) or zero
    ButtonDirection m_buttonDirection = ButtonDirection::Forward;  // the drive button held
    std::vector<engine::Ref<engine::GameObject>> m_wheels;         // wheel models to spin
    float m_wheelsMaxMovementSpeed = 720.0f;                       // top wheel spin, degrees/s
    float m_wheelAccelerationSpeed = 360.0f;                       // wheel spin gained per second
    float m_wheelDecelerationSpeed = 720.0f;                       // wheel spin lost per second
    float m_wheelsMovementSpeed = 0.0f;                            // current wheel spin, degrees/s
    engine::Rigidbody* m_rigidbody = nullptr;                      // the truck's own body
    engine::Vector3 m_initPosition;                                // world pose to return to on restart
    engine::Quaternion m_initRotation;
    int m_blockingLayers = 0;                // layer mask of walls the truck stops at (static colliders); 0: none
    mutable ChildColliderCache m_colliders;  // the body's colliders, for the barrier check every fixed step
    static constexpr float kBarrierRayHeight = 1.2f;  // the ray runs through the middle of the body
    static constexpr float kBarrierSkin = 0.02f;      // gap left between the body and the wall
};
