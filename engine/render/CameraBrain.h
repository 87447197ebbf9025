#pragma once
// Sits on the camera and, every LateUpdate, puts it at the live virtual camera (the enabled one of
// highest priority; ties go to the most recently activated). When the live view changes it blends
// position, rotation and field of view over m_DefaultBlend seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class CameraBrain : public Behaviour {
public:
    enum class BlendStyle { Cut = 0, EaseInOut = 1, Linear = 2 };

    VirtualCamera* ActiveVirtualCamera() const { return m_active.get(); }
    bool IsBlending() const { return m_blending; }
    // 0 at the start of the running blend, 1 at its end (1 when not blending).
    float blendProgress() const;
    float defaultBlend() const { return m_DefaultBlend; }
    void SetDefaultBlend(float seconds) { m_DefaultBlend = Mathf::Max(0.0f, seconds); }
    BlendStyle blendStyle() const { return m_DefaultBlendStyle; }
    void SetBlendStyle(BlendStyle s) { m_DefaultBlendStyle = s; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool v) { m_IgnoreTimeScale = v; }

    // Raised when the live view changes: (new live view, previous one); either may be null.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    // Picks the live view and moves the camera; the frame calls it in LateUpdate.
    void ManualUpdate(float dt);
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_DefaultBlend", m_DefaultBlend);
        v.Field("m_DefaultBlendStyle", m_DefaultBlendStyle);
        v.Field("m_IgnoreTimeScale", m_IgnoreTimeScale);
    }

private:
    void Apply(const VirtualCamera::State& s);
    VirtualCamera::State Current() const;

    float m_DefaultBlend = 2.0f;                             // seconds a change of live view takes
    BlendStyle m_DefaultBlendStyle = BlendStyle::EaseInOut;  // shape of the blend over time
    bool m_IgnoreTimeScale = false;                          // blend and damp on real time instead of game time

    Ref<VirtualCamera> m_active;       // the live view
    Ref<VirtualCamera> m_from;         // view blended from, while it lives
    VirtualCamera::State m_fromState;  // its last pose (or the frozen pose of an interrupted blend)
    bool m_fromLive = false;           // m_fromState follows m_from each frame
    bool m_hadLive = false;            // some view was live before: a new one blends in instead of cutting
    bool m_blending = false;
    float m_blendElapsed = 0.0f;   // seconds into the running blend
    float m_blendDuration = 0.0f;  // seconds the running blend takes
};

}  // namespace engine
