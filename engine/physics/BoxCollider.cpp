#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider)

namespace {
constexpr float kMinHalfExtent = 1e-4f;  // metres; a flat box still has some thickness
constexpr float kMargin = 0.04f;         // Bullet's default, inside the box

Vector3 HalfExtents(Vector3 size, Vector3 scale) {
    Vector3 s = Vector3::Scale(size, scale) * 0.5f;
    return {std::max(std::fabs(s.x), kMinHalfExtent), std::max(std::fabs(s.y), kMinHalfExtent),
            std::max(std::fabs(s.z), kMinHalfExtent)};
}
}  // namespace

void BoxCollider::SetCenter(Vector3 c) {
    m_center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    m_size = s;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(Vector3 lossyScale, bool) const {
    Vector3 h = HalfExtents(m_size, lossyScale);
    auto* box = new btBoxShape(ToBt(h));
    // The margin lies inside the box; a thin box needs a thinner one.
    box->setMargin(std::min(kMargin, 0.5f * std::min({h.x, h.y, h.z})));
    return box;
}

float BoxCollider::Volume(Vector3 lossyScale) const {
    Vector3 h = HalfExtents(m_size, lossyScale);
    return 8.0f * h.x * h.y * h.z;
}

}  // namespace engine
