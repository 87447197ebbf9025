#pragma once
// Boxes through matrices, for culling what renderers draw. Bounds itself is shared with physics.
#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

class BoundsTransform {
public:
    // The axis-aligned box around `b` after an affine transform.
    static Bounds Apply(const Bounds& b, const Matrix4x4& m);
};

}  // namespace engine
