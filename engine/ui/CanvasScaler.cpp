/*
 * Works out one scale factor from a screen size and dpi, by the rule of the current mode.
 * scaleFactor() feeds the live Screen values into ScaleFactorFor(), which holds the whole
 * calculation and changes no state, so it can also answer for a screen that is not in use.
 * Refresh() then has the Canvas on the same object fit itself again.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::ScaleFactorFor(Vector2 screen, float dpi) const {
    float f = 1.0f;
    switch (m_uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            f = m_scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            // Keeps the initial factor of 1 rather than divide by a zero or negative size.
            if (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f) break;
            float sx = screen.x / m_referenceResolution.x;
            float sy = screen.y / m_referenceResolution.y;
            switch (m_screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blend in log space so that a 0.5 match of 2x and 0.5x gives 1x.
                    float m = m_matchWidthOrHeight < 0.0f ? 0.0f
                                                          : (m_matchWidthOrHeight > 1.0f ? 1.0f : m_matchWidthOrHeight);
                    float lx = std::log2(sx), ly = std::log2(sy);
                    // With an 800x600 reference on a 1600x600 screen, sx is 2 and sy is 1; m = 0.5
                    // gives 2^0.5, about 1.41, where Expand gives 1 and Shrink 2.
                    f = std::exp2(lx + (ly - lx) * m);
                    break;
                }
                case ScreenMatchMode::Expand:
                    f = std::fmin(sx, sy);
                    break;
                case ScreenMatchMode::Shrink:
                    f = std::fmax(sx, sy);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float d = dpi > 0.0f ? dpi : m_fallbackScreenDPI;
            f = m_defaultSpriteDPI > 0.0f ? d / m_defaultSpriteDPI : 1.0f;
            break;
        }
    }
    // A zero-sized screen ends up here as 0, or as NaN after log2 gives minus infinity; both
    // become 1, as does a negative constant factor.
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, Screen::dpi());
}

void CanvasScaler::Refresh() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (auto* c = GetComponent<Canvas>())
        if (c->isActiveAndEnabled()) c->FitToScreen();
}

}  // namespace engine
