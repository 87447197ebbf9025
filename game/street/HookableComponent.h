#pragma once
// Everything the claw can grab: a street object with its own body that remembers where it stood,
// rides kinematic on the claw while held, drops dynamic when let go, and switches the claw's
// collisions with its kind's layer off while held.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/StateMachine.h"

namespace engine {
class Rigidbody;
class GameObject;
class Transform;
}  // namespace engine

class HookableComponent : public engine::Behaviour {
public:
    enum class States { START, HOOKABLE, HOOKED, FREE, FINISH, COUNT };

    HookableComponent();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Attaches to the claw pivot (keeping the world pose) and requests HOOKED, only when HOOKABLE.
    void HookComponent(engine::GameObject* component);
    virtual void FreeComponent(bool correct);
    virtual void RestartValues();
    // Switches collisions between `layer` and "Claw" off (ignore) or on; global for the layer.
    static void IgnoreLayer(const std::string& layer, bool ignore);

    VTGameplay::StateMachine& stateMachine() { return m_stateMachine; }
    bool IsState(States s) const { return m_stateMachine.IsState(s); }
    engine::Rigidbody* rigidbody() const { return m_rigidbody; }
    engine::Vector3 initPosition() const { return m_initPosition; }
    engine::Quaternion initRotation() const { return m_initRotation; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

protected:
    virtual void StartOnEnter();
    virtual void HookableOnEnter();
    virtual void HookedOnEnter();
    virtual void FreeOnEnter();
    virtual void FinishOnEnter();
    // The kind's routine that switches its layer's claw collisions back on after a delay.
    virtual engine::Routine DoNotIgnoreLayer() = 0;

    void AttachToInitParent();
    void SetKinematic(bool kinematic);

    VTGameplay::StateMachine m_stateMachine;
    engine::Rigidbody* m_rigidbody = nullptr;     // the object's own body
    engine::Ref<engine::Transform> m_initParent;  // parent it stood under
    engine::Vector3 m_initPosition;               // world pose at first activation
    engine::Quaternion m_initRotation;

private:
    void GameplayEvents_RestartedGame();
};
