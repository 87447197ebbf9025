/*
 * Measures the content through LayoutUtility and writes the result to the RectTransform on the
 * same object, one axis per call.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Reflect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
    auto* rt = GetComponent<RectTransform>();
    // An unconstrained axis is left untouched, so its size can still be set elsewhere.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
