/*
 * Turns a capsule's local radius, height and axis into a Bullet shape and a volume at a given
 * scale. CreateShape and Volume both take their sizes from ScaledSize, so they agree on its
 * limits. Setters store the value first, then call ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider)

namespace {
constexpr float kMinRadius = 1e-4f;  // metres
}

void CapsuleCollider::SetCenter(Vector3 c) {
    m_center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    m_radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    m_height = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // A rejected axis leaves the current direction and shape as they were.
    if (axis < 0 || axis > 2) {
        ENGINE_DEV_FAIL("CapsuleCollider::SetDirection: not 0, 1 or 2");
        Debug::LogError("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(axis));
        return;
    }
    m_direction = axis;
    ShapeChanged();
}

void CapsuleCollider::ScaledSize(Vector3 s, float& radius, float& height) const {
    int axis = std::clamp(m_direction, 0, 2);
    float along = std::fabs(s[axis]);
    // The section must stay round, so the larger cross scale wins: along Y, scale (1, 2, 3) turns
    // radius 0.5 and height 2 into 1.5 and 4.
    float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    radius = std::max(std::fabs(m_radius) * across, kMinRadius);
    // Shorter than its two caps it is a sphere.
    height = std::max(std::fabs(m_height) * along, 2.0f * radius);
}

btCollisionShape* CapsuleCollider::CreateShape(Vector3 lossyScale, bool) const {
    float r, h;
    ScaledSize(lossyScale, r, h);
    // Bullet measures the height between the two cap centres.
    float between = h - 2.0f * r;
    switch (std::clamp(m_direction, 0, 2)) {
        case X:
            return new btCapsuleShapeX(r, between);
        case Z:
            return new btCapsuleShapeZ(r, between);
        default:
            return new btCapsuleShape(r, between);
    }
}

float CapsuleCollider::Volume(Vector3 lossyScale) const {
    float r, h;
    ScaledSize(lossyScale, r, h);
    // Cylinder between the cap centres plus the two caps as one sphere; at height 2r the cylinder
    // term is zero.
    return Mathf::PI * r * r * (h - 2.0f * r) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
