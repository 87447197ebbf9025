#pragma once
// The tints a selectable cross-fades its target graphic to in each state.
#include "engine/core/Color.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;  // scales every tint (1..5)
    float fadeDuration = 0.1f;     // seconds of each cross-fade

    template <class V>
    void Reflect(V& v) {
        v.Field("m_normalColor", normalColor);
        v.Field("m_highlightedColor", highlightedColor);
        v.Field("m_pressedColor", pressedColor);
        v.Field("m_selectedColor", selectedColor);
        v.Field("m_disabledColor", disabledColor);
        v.Field("m_colorMultiplier", colorMultiplier);
        v.Field("m_fadeDuration", fadeDuration);
    }
};

}  // namespace engine
