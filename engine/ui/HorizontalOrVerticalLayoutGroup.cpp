/*
 * Measures and places children for both rows and columns. CalcAlongAxis combines the children's
 * sizes into the group's totals for one axis, and SetChildrenAlongAxis later divides the real size
 * using those totals, so measuring has to come first. Both get child sizes from GetChildSizes and
 * ScaleOf, which keeps the two passes in agreement. Along the layout direction sizes add up;
 * across it each child is fitted on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scale of 1 leaves sizes unchanged, so callers can multiply without checking the setting.
float HorizontalOrVerticalLayoutGroup::ScaleOf(RectTransform* child, int axis) const {
    bool use = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
    if (!use) return 1.0f;
    Vector3 s = child->transform()->localScale();
    return axis == 0 ? s.x : s.y;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) {
    if (!control) {
        // Uncontrolled children keep their size and take no spare room.
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot then grows while they keep their own size
    // and are aligned inside it.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    bool expand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when this axis runs across the layout: axis 1 of a row or axis 0 of a column.
    bool alongOther = isVertical ^ (axis == 1);
    for (size_t i = 0; i < m_rectChildren.size(); ++i) {
        RectTransform* child = m_rectChildren[i];
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float scale = ScaleOf(child, axis);
        min *= scale;
        preferred *= scale;
        // Scaled like the sizes, because placement multiplies the whole slot, including its
        // flexible share, by the scale.
        flexible *= scale;
        if (alongOther) {
            // Across the layout direction the largest child decides.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Each child adds a gap and the surplus one is removed after the loop. Three children
            // of minimum 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190.
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOther && !m_rectChildren.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // A child may report a preferred size below its minimum, so the total is raised to keep the
    // range in order.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    bool expand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float alignmentOnAxis =
        axis == 0 ? HorizontalFraction(m_childAlignment) : VerticalFractionFromTop(m_childAlignment);
    bool alongOther = isVertical ^ (axis == 1);
    int n = static_cast<int>(m_rectChildren.size());

    if (alongOther) {
        float inner = size - static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = m_rectChildren[i];
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            float scale = ScaleOf(child, axis);
            // A flexible child may fill the inner space, others stop at their preferred size. With
            // size 100 and padding 20, a child of minimum 30 and preferred 50 gets 80 if flexible,
            // else 50. The outer max keeps the clamp bounds in order, so a minimum of 120 wins and
            // overflows.
            float hi = std::max(min, flexible > 0.0f ? size : preferred);
            float required = std::clamp(inner, min, hi);
            float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // Aligns the unresized child within its slot: a slot of 80, a child of 50 and a
                // fraction of 0.5 give an offset of 15.
                float offsetInCell = (required - own) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell * scale, -1.0f, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    float itemFlexibleMultiplier = 0.0f;
    // Room beyond the preferred total goes to flexible children, or, if there are none, the whole
    // run is shifted by the alignment. Size 400 against a preferred 340 leaves 60; a flexible
    // total of 3 makes that 20 per unit.
    float surplus = size - m_totalPreferred[axis];
    if (surplus > 0.0f) {
        if (m_totalFlexible[axis] == 0.0f)
            pos = GetStartOffset(axis, m_totalPreferred[axis] - static_cast<float>(axis == 0 ? m_padding.horizontal()
                                                                                             : m_padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / m_totalFlexible[axis];
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise this is how far children grow from minimum to
    // preferred: size 265 between 190 and 340 gives 0.5, so a child of 50 to 100 gets 75.
    if (m_totalMin[axis] != m_totalPreferred[axis])
        minMaxLerp = std::clamp((size - m_totalMin[axis]) / (m_totalPreferred[axis] - m_totalMin[axis]), 0.0f, 1.0f);

    for (int k = 0; k < n; ++k) {
        // Reversing changes just which child comes next; positions still advance from the left or
        // top.
        RectTransform* child = m_rectChildren[m_reverseArrangement ? n - 1 - k : k];
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float scale = ScaleOf(child, axis);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            float offsetInCell = (childSize - own) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, -1.0f, scale);
        }
        // Advances by the scaled slot rather than the child's own size, so an uncontrolled child
        // still takes up its full share.
        pos += childSize * scale + m_spacing;
    }
}

}  // namespace engine
