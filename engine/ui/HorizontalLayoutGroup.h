/*
 * Runs the shared row-or-column code with isVertical false, so children line up along axis 0 and
 * axis 1 is the cross direction.
 */
#pragma once
// Places its children in a row, in sibling order.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // Runs before CalcAlongAxis walks m_rectChildren; the vertical pass does not repeat it.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

    template <class V>
    void Reflect(V& v) {
        HorizontalOrVerticalLayoutGroup::Reflect(v);
    }
};

}  // namespace engine
