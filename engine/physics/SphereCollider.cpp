/*
 * Builds a Bullet sphere from the local radius and the transform's scale; shape and volume take
 * the radius from one helper, so they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider)

namespace {
constexpr float kMinRadius = 1e-4f;  // metres

float ScaledRadius(float radius, Vector3 s) {
    // A sphere cannot stretch per axis, so the largest absolute scale counts: radius 0.5 at scale
    // (1, -3, 2) gives 1.5, and zero scale gives kMinRadius.
    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(std::fabs(radius) * k, kMinRadius);
}
}  // namespace

void SphereCollider::SetCenter(Vector3 c) {
    m_center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    m_radius = r;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(Vector3 lossyScale, bool) const {
    return new btSphereShape(ScaledRadius(m_radius, lossyScale));
}

float SphereCollider::Volume(Vector3 lossyScale) const {
    float r = ScaledRadius(m_radius, lossyScale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
