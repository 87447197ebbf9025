#pragma once
// Base of the components that place their children (horizontal, vertical, grid). Layout runs
// per axis: every element reports its sizes bottom-up (CalculateLayoutInput...), then groups
// place their children top-down (SetLayout...). Children with ignoreLayout, or inactive, are left out.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset padding() const { return m_padding; }
    void SetPadding(RectOffset p) { m_padding = p; }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) { m_childAlignment = a; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    float minWidth() override { return m_totalMin.x; }
    float preferredWidth() override { return m_totalPreferred.x; }
    float flexibleWidth() override { return m_totalFlexible.x; }
    float minHeight() override { return m_totalMin.y; }
    float preferredHeight() override { return m_totalPreferred.y; }
    float flexibleHeight() override { return m_totalFlexible.y; }
    bool layoutActive() override { return isActiveAndEnabled(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_padding", m_padding);
        v.Field("m_childAlignment", m_childAlignment);
    }

protected:
    RectTransform* rectTransform() const;
    // Offset from the near edge (left, or top) for content of the given size, padding included.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
    // Anchors the child to the upper-left corner and places it `pos` units from it along `axis`,
    // with the given size (or its own size when size < 0).
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.0f, float scaleFactor = 1.0f);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float innerSize(int axis);

    RectOffset m_padding;                                 // space kept free inside the edges, units
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;  // where the children sit when they take less room
    std::vector<RectTransform*> m_rectChildren;           // children taking part, refreshed each layout
    Vector2 m_totalMin;                                   // sizes reported to the parent's layout
    Vector2 m_totalPreferred;
    Vector2 m_totalFlexible;
};

}  // namespace engine
