/*
 * Drives the camera from the virtual cameras, cutting or blending when the live one changes.
 * ManualUpdate refreshes the listed views first, then picks the live one, sets up a blend if the
 * view changed, and writes the resulting pose through Apply. m_fromState holds the pose being
 * left; it follows the outgoing view unless the blend interrupted another one.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraBrain)

float CameraBrain::blendProgress() const {
    if (!m_blending || m_blendDuration <= 0.0f) return 1.0f;
    return Mathf::Clamp01(m_blendElapsed / m_blendDuration);
}

void CameraBrain::LateUpdate() { ManualUpdate(m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

VirtualCamera::State CameraBrain::Current() const {
    VirtualCamera::State s;
    s.position = transform()->position();
    s.rotation = transform()->rotation();
    if (Camera* cam = GetComponent<Camera>()) s.fieldOfView = cam->fieldOfView();
    return s;
}

void CameraBrain::Apply(const VirtualCamera::State& s) {
    transform()->SetPositionAndRotation(s.position, s.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->SetFieldOfView(s.fieldOfView);
}

void CameraBrain::ManualUpdate(float dt) {
    for (VirtualCamera* vc : VirtualCamera::allCameras()) vc->UpdateState(dt);

    VirtualCamera* live = VirtualCamera::HighestPriority();
    VirtualCamera* previous = m_active.get();
    bool justStarted = false;
    if (live != previous) {
        // The first view to go live cuts, since m_hadLive is still false.
        bool canBlend = live && m_hadLive && m_DefaultBlend > 0.0f && m_DefaultBlendStyle != BlendStyle::Cut;
        if (canBlend) {
            // Blending out of a blend starts from where the camera is now; otherwise from the
            // outgoing view, which keeps moving while the blend runs.
            m_fromState = m_blending || !previous ? Current() : previous->state();
            // Reads m_blending as the interrupted blend left it, so the flag may only be set after
            // this.
            m_from = m_blending ? nullptr : previous;
            m_fromLive = static_cast<bool>(m_from);
            m_blending = true;
            m_blendElapsed = 0.0f;
            m_blendDuration = m_DefaultBlend;
            justStarted = true;
        } else {
            m_blending = false;
        }
        m_active = live;
        cameraActivated.Raise(live, previous);
        // A listener may have changed priorities again; that is picked up next frame.
    }

    // The camera stays where it is; m_hadLive is kept, so the next view can blend in from here.
    if (!live) {
        m_blending = false;
        return;
    }
    m_hadLive = true;
    if (!m_blending) {
        Apply(live->state());
        return;
    }
    // A new blend spends its first frame at weight 0, showing the start pose.
    if (!justStarted) m_blendElapsed += dt;
    if (m_fromLive) {
        // Once the outgoing view is gone or disabled, its last pose stays as the start.
        if (VirtualCamera* from = m_from.get(); from && from->isActiveAndEnabled())
            m_fromState = from->state();
        else
            m_fromLive = false;
    }
    float t = blendProgress();
    if (t >= 1.0f) {
        m_blending = false;
        Apply(live->state());
        return;
    }
    // Half a second into a 2 second blend t is 0.25, which eases to about 0.156.
    float w = m_DefaultBlendStyle == BlendStyle::Linear ? t : t * t * (3.0f - 2.0f * t);
    const VirtualCamera::State& to = live->state();
    VirtualCamera::State s;
    s.position = Vector3::LerpUnclamped(m_fromState.position, to.position, w);
    s.rotation = Quaternion::Slerp(m_fromState.rotation, to.rotation, w);
    s.fieldOfView = Mathf::LerpUnclamped(m_fromState.fieldOfView, to.fieldOfView, w);
    Apply(s);
}

}  // namespace engine
