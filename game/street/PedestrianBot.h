#pragma once
// A pedestrian: walks its lane steering around obstacles, panics while the claw holds it and
// collapses as a ragdoll when struck or dropped.
#include <vector>

#include "game/street/HookableComponent.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
namespace VTCore::UI {
class UIAnimator;
}

class PedestrianBot : public HookableComponent {
public:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void FreeComponent(bool correct) override;

    void Ragdoll(bool ragdoll);
    void ApplyForceToRagdoll(engine::Vector3 direction, float strength);
    void ApplyTorqueToRagdoll(engine::Vector3 direction, float strength);
    // One walking step of h seconds (the physics step).
    void Walk(float h);

    const std::vector<engine::Rigidbody*>& ragdollBodies() const { return m_ragdollRigidBodies; }
    engine::Vector3 lastWalkDirection() const { return m_lastDir; }

    template <class V>
    void Reflect(V& v) {
        HookableComponent::Reflect(v);
        v.Field("m_speed", m_speed);
        v.Field("m_model", m_model);
        v.Field("m_rayOrigin", m_rayOrigin);
        v.Field("m_ragdollsParent", m_ragdollsParent);
        v.Field("m_laneLength", m_laneLength);
    }

    float m_speed = 10.0f;  // walking speed, units/s
    // Length of the walker's stretch of street from where it starts, along its heading: at either
    // end it turns about and walks back. 0: it walks on without end.
    float m_laneLength = 0.0f;

protected:
    void StartOnEnter() override;
    void HookableOnEnter() override;
    void HookedOnEnter() override;
    void FreeOnEnter() override;
    void FinishOnEnter() override;
    engine::Routine DoNotIgnoreLayer() override;

private:
    void PlayWalk();
    void PlayNervous();
    // Turns about at the ends of the lane; true when it turned.
    bool TurnAtLaneEnd();

    engine::Ref<engine::GameObject> m_model;               // visible body, turned to face the walk
    engine::Ref<engine::GameObject> m_rayOrigin;           // start of the obstacle rays
    VTCore::UI::UIAnimator* m_UIAnimator = nullptr;        // plays "Walk" and "WalkScary"
    engine::Ref<engine::GameObject> m_ragdollsParent;      // root of the ragdoll's bones
    engine::Collider* m_mainCollider = nullptr;            // own collider (kept, not used further)
    std::vector<engine::Collider*> m_ragdollColliders;     // active colliders under m_ragdollsParent
    std::vector<engine::Rigidbody*> m_ragdollRigidBodies;  // every body under m_ragdollsParent
    engine::Animator* m_animator = nullptr;                // first animation player among the children
    const float m_force = 3.0f;                            // speed change per ragdoll body on a drop
    engine::Vector3 m_lastDir;
    // Local pose of each ragdoll bone at creation, so that a restart stands the body up again.
    std::vector<std::pair<engine::Vector3, engine::Quaternion>> m_boneRest;
};
