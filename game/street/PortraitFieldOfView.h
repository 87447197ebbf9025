#pragma once
// Widens a virtual camera's view on tall screens: its vertical field of view grows so that the
// view keeps at least a given horizontal angle, and the street ahead stays in sight when the
// phone is held upright. On wide screens the camera keeps its own field of view.
#include "engine/core/Behaviour.h"

namespace engine {
class VirtualCamera;
}

class PortraitFieldOfView : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    // The vertical field of view (degrees) for a screen of this width / height.
    float FieldOfViewFor(float aspect) const;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_minHorizontalFieldOfView", m_minHorizontalFieldOfView);
        v.Field("m_maxFieldOfView", m_maxFieldOfView);
    }

    float m_minHorizontalFieldOfView = 60.0f;  // degrees the view spans across at least
    float m_maxFieldOfView = 100.0f;           // vertical degrees it never widens beyond

private:
    engine::VirtualCamera* m_camera = nullptr;  // the view on the same object
    float m_baseFieldOfView = 60.0f;            // its own vertical field of view, from the scene
};
