/*
 * Spawns copies of a template along the spline once, in Start, each at GetPoint for its parameter.
 * When facing is on, a copy is turned toward a point built from GetVelocity, with an up axis taken
 * from this object. A missing spline or template is logged and nothing is spawned.
 */
#include "kit/motion/SplinePlacer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::SplinePlacer)

using namespace engine;

namespace VTGameplay {

void SplinePlacer::Start() {
    if (!m_spline) {
        Debug::LogError("Spline is null");
        return;
    }
    if (!m_objectToSpawn) {
        Debug::LogError("Object to spawn on spline is null");
        return;
    }
    Transform* self = transform();
    Vector3 up;
    // These are this object's axes, read once before the loop, so the turned copies share one up
    // direction.
    switch (m_rotationDirection) {
        case DirectionVector::UP:
            up = self->up();
            break;
        case DirectionVector::DOWN:
            up = -self->up();
            break;
        case DirectionVector::FORWARD:
            up = self->forward();
            break;
        case DirectionVector::BACKWARD:
            up = -self->forward();
            break;
        case DirectionVector::LEFT:
            up = -self->right();
            break;
        case DirectionVector::RIGHT:
            up = self->right();
            break;
    }
    // Density 3 places copies at t = 0, 1/3 and 2/3, leaving out t = 1, where a closed spline
    // would repeat the first. Zero or less places none.
    for (int k = 0; static_cast<float>(k) < m_density; ++k) {
        const float t = static_cast<float>(k) / m_density;
        GameObject* copy =
            engine::Instantiate(m_objectToSpawn.get(), m_spline->GetPoint(t), Quaternion::identity(), self);
        if (!copy) continue;
        // The look-at point adds this object's parent-relative position back to the spline's velocity.
        if (m_faceDirection) copy->transform()->LookAt(self->localPosition() + m_spline->GetVelocity(t), up);
    }
}

}  // namespace VTGameplay
