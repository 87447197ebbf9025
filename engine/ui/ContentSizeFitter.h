#pragma once
// Sizes its own rectangle to what its content asks for (a text's preferred size, a layout
// group's total), per axis, keeping the anchors.
#include "engine/core/Behaviour.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode m) { m_horizontalFit = m; }
    FitMode verticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode m) { m_verticalFit = m; }

    // Applies the fit on one axis (0 horizontal, 1 vertical); called by the layout pass.
    void SetLayout(int axis);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_horizontalFit", m_horizontalFit);
        v.Field("m_verticalFit", m_verticalFit);
    }

private:
    FitMode m_horizontalFit = FitMode::Unconstrained;  // what decides the width
    FitMode m_verticalFit = FitMode::Unconstrained;    // what decides the height
};

}  // namespace engine
