/*
 * Computes where a view would stand and look, and picks the live one among the enabled views.
 * UpdateState and SnapToTargets both go through Compute, which damps from the stored state, not
 * from the transform, and then stores the new pose. Enabling drops the stored state, so the next
 * update lands on the targets at once.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/EnabledList.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VirtualCamera)

namespace {
EnabledList<VirtualCamera>& Registry() {
    static EnabledList<VirtualCamera> list;
    return list;
}
uint64_t g_nextStamp = 1;

// Fraction of a gap closed in dt when 99% closes in `seconds`.
float DampFactor(float dt, float seconds) {
    if (seconds <= 0.0f) return 1.0f;
    // 4.60517 is ln 100, so dt equal to seconds closes 1 - 0.01 = 0.99 of the gap. Frame rate does
    // not change the result for a still target: two half steps close 0.9 each and leave 0.1 * 0.1
    // = 0.01.
    return 1.0f - Mathf::Exp(-4.60517f * dt / seconds);
}
}  // namespace

VirtualCamera::~VirtualCamera() { Unregister(); }

void VirtualCamera::OnEnable() {
    m_activationStamp = g_nextStamp++;
    m_hasState = false;
    Registry().Add(this, m_registryIndex);
}

void VirtualCamera::OnDisable() { Unregister(); }

void VirtualCamera::Unregister() { Registry().Remove(m_registryIndex); }

const std::vector<VirtualCamera*>& VirtualCamera::allCameras() { return Registry().items(); }

VirtualCamera* VirtualCamera::HighestPriority() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : Registry().items())
        if (!best || c->m_Priority > best->m_Priority ||
            (c->m_Priority == best->m_Priority && c->m_activationStamp > best->m_activationStamp))
            best = c;
    return best;
}

void VirtualCamera::UpdateState(float dt) {
    int frame = Time::frameCount();
    // The m_hasState test lets a view enabled again within the same frame compute once more.
    if (m_hasState && frame == m_updatedFrame) return;
    m_updatedFrame = frame;
    Compute(dt, m_hasState);
}

void VirtualCamera::SnapToTargets() {
    m_updatedFrame = Time::frameCount();
    Compute(0.0f, false);
}

void VirtualCamera::Compute(float dt, bool damp) {
    Transform* self = transform();
    Vector3 position = self->position();
    Quaternion rotation = self->rotation();
    if (Transform* target = m_Follow.get()) {
        Vector3 offset =
            m_BindingMode == BindingMode::LockToTarget ? target->rotation() * m_FollowOffset : m_FollowOffset;
        Vector3 desired = target->position() + offset;
        position = damp ? Vector3::LerpUnclamped(m_state.position, desired, DampFactor(dt, m_Damping)) : desired;
    }
    if (Transform* aim = m_LookAt.get()) {
        // Aims from the position just computed, damped or not, so the direction fits where the
        // view now stands.
        Vector3 to = aim->position() - position;
        if (to.sqrMagnitude() > 1e-10f) {
            Quaternion desired = Quaternion::LookRotation(to, Vector3::up());
            rotation = damp ? Quaternion::Slerp(m_state.rotation, desired, DampFactor(dt, m_AimDamping)) : desired;
        } else if (m_hasState) {
            // Within about 0.00001 units there is no usable direction, so the last aim is held.
            rotation = m_state.rotation;
        }
    }
    m_state.position = position;
    m_state.rotation = rotation;
    m_state.fieldOfView = m_FieldOfView;
    m_hasState = true;
    // The view's own object shows where it stands, so it can be inspected and parented to.
    if (m_Follow || m_LookAt) self->SetPositionAndRotation(position, rotation);
}

}  // namespace engine
