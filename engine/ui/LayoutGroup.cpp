/*
 * Shared groundwork for layout groups: it gathers the children to arrange, works out where they
 * start and places them one axis at a time. Axis 0 is horizontal and axis 1 vertical throughout.
 * CalculateLayoutInputHorizontal must run before the child list is used, since it rebuilds that
 * list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch on each pass, so children that were removed, deactivated or told to
    // ignore layout drop out.
    m_rectChildren.clear();
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        if (!go->activeInHierarchy()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        m_rectChildren.push_back(rt);
    }
}

float LayoutGroup::innerSize(int axis) {
    Rect r = rectTransform()->rect();
    return axis == 0 ? r.width - static_cast<float>(m_padding.horizontal())
                     : r.height - static_cast<float>(m_padding.vertical());
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    // In a 200 wide rectangle with padding 10 on both sides and 100 of content, the surplus is 80;
    // centred, the start is 10 + 40 = 50. Content that is too large makes the surplus negative,
    // and alignment then shares out the overflow.
    float surplus = available - required;
    float alignment = axis == 0 ? HorizontalFraction(m_childAlignment) : VerticalFractionFromTop(m_childAlignment);
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    if (!child) return;
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    // Both anchors meet on the left or top edge, so along this axis sizeDelta is the child's
    // actual size. The other axis is untouched.
    amin[axis] = axis == 0 ? 0.0f : 1.0f;
    amax[axis] = amin[axis];
    Vector2 sd = child->sizeDelta();
    // A negative size keeps the child's current sizeDelta.
    if (size >= 0.0f) sd[axis] = size;
    Vector2 ap = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    float s = sd[axis] * scaleFactor;
    // Positions run right from the left edge and down from the top edge.
    ap[axis] = axis == 0 ? pos + s * pivot.x : -pos - s * (1.0f - pivot.y);
    child->SetAnchors(amin, amax);
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

}  // namespace engine
