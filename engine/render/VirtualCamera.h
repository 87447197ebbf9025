#pragma once
// One authored view for the camera brain: where the camera would stand and look if this view were
// live. It can follow a target (with an offset, damped) and aim at another. The brain puts the real
// camera at the live view of highest priority and blends when that changes.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class VirtualCamera : public Behaviour {
public:
    // How the follow offset is read: in world axes, or turned with the followed target.
    enum class BindingMode { WorldSpace = 0, LockToTarget = 1 };

    struct State {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60.0f;
    };

    int priority() const { return m_Priority; }
    void SetPriority(int p) { m_Priority = p; }
    Transform* follow() const { return m_Follow.get(); }
    void SetFollow(Transform* t) { m_Follow = t; }
    Transform* lookAt() const { return m_LookAt.get(); }
    void SetLookAt(Transform* t) { m_LookAt = t; }
    Vector3 followOffset() const { return m_FollowOffset; }
    void SetFollowOffset(Vector3 o) { m_FollowOffset = o; }
    float damping() const { return m_Damping; }
    void SetDamping(float seconds) { m_Damping = Mathf::Max(0.0f, seconds); }
    float aimDamping() const { return m_AimDamping; }
    void SetAimDamping(float seconds) { m_AimDamping = Mathf::Max(0.0f, seconds); }
    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    BindingMode bindingMode() const { return m_BindingMode; }
    void SetBindingMode(BindingMode m) { m_BindingMode = m; }

    // The pose of this view after its last update.
    const State& state() const { return m_state; }
    // Moves the view towards its targets by `dt` seconds of damping; at most once per frame.
    void UpdateState(float dt);
    // Puts the view at its targets at once, without damping (after a target was teleported).
    void SnapToTargets();
    // Order of activation: a later-enabled view wins a priority tie.
    uint64_t activationStamp() const { return m_activationStamp; }

    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

    // Enabled views of active objects.
    static const std::vector<VirtualCamera*>& allCameras();
    // The live choice among them: highest priority, ties to the most recently activated.
    static VirtualCamera* HighestPriority();

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_Priority", m_Priority);
        v.Field("m_Follow", m_Follow);
        v.Field("m_LookAt", m_LookAt);
        v.Field("m_FollowOffset", m_FollowOffset);
        v.Field("m_BindingMode", m_BindingMode);
        v.Field("m_Damping", m_Damping);
        v.Field("m_AimDamping", m_AimDamping);
        v.Field("m_FieldOfView", m_FieldOfView);
    }

private:
    void Compute(float dt, bool damp);
    void Unregister();

    int m_Priority = 10;                                    // the live view is the enabled one with the highest
    Ref<Transform> m_Follow;                                // stood next to (at the offset); none: own transform
    Ref<Transform> m_LookAt;                                // looked at; none: own rotation
    Vector3 m_FollowOffset{0.0f, 0.0f, -10.0f};             // from the follow target, world units
    BindingMode m_BindingMode = BindingMode::LockToTarget;  // how the offset turns with the target
    float m_Damping = 0.0f;                                 // seconds to close 99% of a position gap; 0 = rigid
    float m_AimDamping = 0.0f;                              // seconds to close 99% of an aim gap; 0 = rigid
    float m_FieldOfView = 60.0f;                            // vertical degrees the camera takes while live

    State m_state;
    bool m_hasState = false;
    int m_updatedFrame = -1;
    uint64_t m_activationStamp = 0;
    int m_registryIndex = -1;
};

}  // namespace engine
