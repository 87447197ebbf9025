#pragma once
// Places copies of a template along a spline at evenly spaced parameters, optionally turned to face
// along it.
#include <cstdint>

#include "engine/core/Ref.h"
#include "kit/motion/Spline.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class SplinePlacer : public VTCore::Utils::BaseBehaviour {
public:
    enum class DirectionVector : int32_t { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };

    void Start() override;

    void SetSpline(Spline* spline) { m_spline = spline; }
    void SetDensity(float density) { m_density = density; }
    void SetObjectToSpawn(engine::GameObject* object) { m_objectToSpawn = object; }
    void SetFaceDirection(bool v) { m_faceDirection = v; }
    void SetRotationDirection(DirectionVector d) { m_rotationDirection = d; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_spline", m_spline);
        v.Field("m_density", m_density);
        v.Field("m_objectToSpawn", m_objectToSpawn);
        v.Field("m_faceDirection", m_faceDirection);
        v.Field("m_rotationDirection", m_rotationDirection);
    }

private:
    engine::Ref<Spline> m_spline;                               // the path
    float m_density = 3.0f;                                     // copies at t = k / density for k < density
    engine::Ref<engine::GameObject> m_objectToSpawn;            // the template
    bool m_faceDirection = false;                               // turn copies along the spline
    DirectionVector m_rotationDirection = DirectionVector::UP;  // up axis of that turn
};

}  // namespace VTGameplay
