#pragma once
// The six planes of a view-projection volume, for culling boxes.
#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

struct Frustum {
    Vector4 planes[6];  // xyz inward normal, w offset: inside when dot(n, p) + w >= 0

    // From a matrix mapping world space to GL clip space.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // False only when the box is wholly outside some plane (conservative near the corners).
    bool Intersects(const Bounds& b) const;
    // True when the whole box lies beyond the near plane, so none of it is cut away there.
    bool BeyondNearPlane(const Bounds& b) const;
};

}  // namespace engine
