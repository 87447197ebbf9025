#pragma once
// The truck's arm: while the arm button is held it reaches out; a bin, mailbox or pedestrian
// touched by the claw during the reach is grabbed, pulled back, lifted (a bin empties its trash at
// the top), lowered, pushed back and let go. All motion is authored animation.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/StateMachine.h"
#include "game/street/HookableComponent.h"

class GarbageTruckAnimator;

class GarbageTruckArm : public engine::Behaviour {
public:
    enum class States { START, IDLE, CLOSE, FORWARD, BACKWARD, UP, DOWN, PUSH, UNPUSH, FAKE_OPEN, FAKE_CLOSE, COUNT };

    GarbageTruckArm();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Bound in the scene to the claw's trigger forwarder.
    void ArmOnTriggerEnter(engine::Collider* other);
    // Animation events of the arm's clips.
    void ThrowTrashAnimationEvent();
    void ActivateSpecialAnimationEvent();
    void DeactivateSpecialAnimationEvent();
    void OpenHook(bool correct);
    void RestartValues();

    VTGameplay::StateMachine& stateMachine() { return m_stateMachine; }
    HookableComponent* hooked() const { return m_hookableComponent.get(); }
    GarbageTruckAnimator* armAnimator() const { return m_animator; }
    engine::GameObject* pivotArm() const { return m_pivotArm.get(); }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_arm", m_arm);
        v.Field("m_pivotArm", m_pivotArm);
        v.Action("ArmOnTriggerEnter", &GarbageTruckArm::ArmOnTriggerEnter);
        v.Action("ThrowTrashAnimationEvent", &GarbageTruckArm::ThrowTrashAnimationEvent);
        v.Action("ActivateSpecialAnimationEvent", &GarbageTruckArm::ActivateSpecialAnimationEvent);
        v.Action("DeactivateSpecialAnimationEvent", &GarbageTruckArm::DeactivateSpecialAnimationEvent);
        v.Action("OpenHook", &GarbageTruckArm::OpenHook);
        v.Action("RestartValues", &GarbageTruckArm::RestartValues);
    }

private:
    void GameplayEvents_RestartedGame();
    void GameplayEvents_GameStarted();
    void GameplayEvents_ButtonDown(GameplayEvents::ButtonType type);
    void GameplayEvents_ButtonUp(GameplayEvents::ButtonType type);

    void StartOnEnter();
    void IdleOnEnter();
    void CloseOnEnter();
    void CloseOnUpdate();
    void ForwardOnEnter();
    void BackwardOnEnter();
    void BackwardOnUpdate();
    void UpOnEnter();
    void UpOnUpdate();
    void DownOnEnter();
    void DownOnUpdate();
    void PushOnEnter();
    void PushOnUpdate();
    void UnpushOnEnter();
    void UnpushOnUpdate();
    void FakeOpenOnEnter();
    void FakeOpenOnUpdate();
    void FakeCloseOnEnter();
    void ReleaseArmHold();

    VTGameplay::StateMachine m_stateMachine;
    engine::Ref<engine::GameObject> m_arm;               // the arm's root; not used by the logic
    engine::Ref<engine::GameObject> m_pivotArm;          // the claw pivot a grabbed object is attached to
    engine::Ref<HookableComponent> m_hookableComponent;  // what the claw holds
    GarbageTruckAnimator* m_animator = nullptr;          // found on the arm's own object
};
