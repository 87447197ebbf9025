#pragma once
// Places children in a row or a column, spaced apart, optionally sizing them: each child gets
// its minimum size, grows towards its preferred size as room allows, then shares what is left by
// its flexible size (force-expand makes every child flexible).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float v) { m_spacing = v; }
    bool childForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { m_childForceExpandWidth = v; }
    bool childForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { m_childForceExpandHeight = v; }
    bool childControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool v) { m_childControlWidth = v; }
    bool childControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool v) { m_childControlHeight = v; }
    bool childScaleWidth() const { return m_childScaleWidth; }
    void SetChildScaleWidth(bool v) { m_childScaleWidth = v; }
    bool childScaleHeight() const { return m_childScaleHeight; }
    void SetChildScaleHeight(bool v) { m_childScaleHeight = v; }
    bool reverseArrangement() const { return m_reverseArrangement; }
    void SetReverseArrangement(bool v) { m_reverseArrangement = v; }

    template <class V>
    void Reflect(V& v) {
        LayoutGroup::Reflect(v);
        v.Field("m_spacing", m_spacing);
        v.Field("m_childForceExpandWidth", m_childForceExpandWidth);
        v.Field("m_childForceExpandHeight", m_childForceExpandHeight);
        v.Field("m_childControlWidth", m_childControlWidth);
        v.Field("m_childControlHeight", m_childControlHeight);
        v.Field("m_childScaleWidth", m_childScaleWidth);
        v.Field("m_childScaleHeight", m_childScaleHeight);
        v.Field("m_reverseArrangement", m_reverseArrangement);
    }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float m_spacing = 0.0f;                // units between neighbours
    bool m_childForceExpandWidth = true;   // children share spare width even without flexible width
    bool m_childForceExpandHeight = true;  // children share spare height even without flexible height
    bool m_childControlWidth = true;       // the group sets the children's widths
    bool m_childControlHeight = true;      // the group sets the children's heights
    bool m_childScaleWidth = false;        // count children's x scale in their widths
    bool m_childScaleHeight = false;       // count children's y scale in their heights
    bool m_reverseArrangement = false;     // last child first

private:
    void GetChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& preferred,
                       float& flexible);
    float ScaleOf(RectTransform* child, int axis) const;
};

}  // namespace engine
