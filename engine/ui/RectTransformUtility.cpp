/*
 * Converts points through the element's world matrix, syncing the element first so that the matrix
 * reflects its current layout. The hit test maps the screen point into local space and checks it
 * against the rectangle there.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 p, Vector2& local) {
    if (!rect) return false;
    rect->Sync();
    Matrix4x4 m = rect->transform()->localToWorldMatrix();
    // A flat element cannot be hit (scale zero on an axis).
    float det = m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0);
    // A near-zero determinant leaves no usable inverse; the output point is not written in that
    // case.
    if (std::fabs(det) < 1e-12f) return false;
    Vector3 l = m.inverse().MultiplyPoint3x4({p.x, p.y, 0.0f});
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 p) {
    Vector2 local;
    // The order matters: local is set only when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, p, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(RectTransform* rect, Vector2 local) {
    if (!rect) return local;
    rect->Sync();
    Vector3 s = rect->transform()->TransformPoint({local.x, local.y, 0.0f});
    return {s.x, s.y};
}

}  // namespace engine
