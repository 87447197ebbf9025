#pragma once
// A bin: holds trash pieces frozen inside it that it spills when the arm's lift signals the throw
// (or when the claw strikes it), and can be flung away by a special throw when let go.
#include <vector>

#include "game/street/HookableComponent.h"

class Bin : public HookableComponent {
public:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void FreeComponent(bool correct) override;

    void ThrowTrash();
    void ActivateSpecial(bool activate) { m_specialThrow = activate; }
    bool specialThrow() const { return m_specialThrow; }
    // Whether the trash is still frozen inside (the first trash body is kinematic).
    bool trashInside() const;
    // The trash bodies that still exist.
    std::vector<engine::Rigidbody*> trashBodies() const;

    // Force modes and values of the special throw.
    static constexpr float kBinThrowForce = 30000.0f;
    static constexpr float kBinThrowTorque = 1000.0f;
    static constexpr float kTrashThrowForce = 300.0f;

    template <class V>
    void Reflect(V& v) {
        HookableComponent::Reflect(v);
        v.Field("m_trashParent", m_trashParent);
        v.Field("m_binParent", m_binParent);
    }

    bool m_specialThrow = false;  // fling the bin when it is let go

protected:
    void StartOnEnter() override;
    void HookedOnEnter() override;
    void FreeOnEnter() override;
    engine::Routine DoNotIgnoreLayer() override;

private:
    void ThrowForce();
    engine::Routine Settle();

    engine::Ref<engine::GameObject> m_trashParent;               // the trash pieces lie under it
    std::vector<engine::Ref<engine::Rigidbody>> m_trashRB;       // every trash body under m_trashParent
    std::vector<engine::Ref<engine::Transform>> m_trashParents;  // each piece's parent at creation
    std::vector<engine::Vector3> m_trashPositions;               // each piece's world position at creation
    std::vector<engine::Quaternion> m_trashRotations;            // each piece's world rotation at creation
    engine::Ref<engine::GameObject> m_binParent;                 // not used by the logic
};
