/*
 * Binds the shared row-or-column code to the vertical case: the four layout passes each forward an
 * axis, 0 for horizontal and 1 for vertical, with true to say that the children are stacked
 * vertically.
 */
#pragma once
// Places its children in a column, in sibling order.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

    template <class V>
    void Reflect(V& v) {
        HorizontalOrVerticalLayoutGroup::Reflect(v);
    }
};

}  // namespace engine
