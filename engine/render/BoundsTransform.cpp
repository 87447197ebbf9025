#include "engine/render/BoundsTransform.h"

namespace engine {

Bounds BoundsTransform::Apply(const Bounds& b, const Matrix4x4& m) {
    // Arvo's method: the new half size is the absolute matrix applied to the old one.
    Bounds r;
    r.center = m.MultiplyPoint3x4(b.center);
    for (int row = 0; row < 3; ++row) {
        float e = 0.0f;
        for (int col = 0; col < 3; ++col) e += Mathf::Abs(m.at(row, col)) * b.extents[col];
        r.extents[row] = e;
    }
    return r;
}

}  // namespace engine
