/*
 * Culls boxes with six planes taken from the rows of a matrix, stored in the order left, right,
 * bottom, top, near, far.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // Clip space keeps -w <= x <= w, so r3 + r0 is non-negative exactly where x >= -w; the other
    // pairs follow alike.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (Vector4& p : f.planes) {
        float len = p.xyz().magnitude();
        if (len > 0.0f) p = p * (1.0f / len);
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
        // Distance of the box's centre minus its projected radius along the plane normal.
        float r = b.extents.x * Mathf::Abs(p.x) + b.extents.y * Mathf::Abs(p.y) + b.extents.z * Mathf::Abs(p.z);
        float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // d + r belongs to the innermost corner: d = -2 with r = 3 gives 1, so the box stays.
        if (d + r < 0.0f) return false;
    }
    return true;
}

bool Frustum::BeyondNearPlane(const Bounds& b) const {
    const Vector4& p = planes[4];
    float r = b.extents.x * Mathf::Abs(p.x) + b.extents.y * Mathf::Abs(p.y) + b.extents.z * Mathf::Abs(p.z);
    return p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w - r >= 0.0f;
}

}  // namespace engine
