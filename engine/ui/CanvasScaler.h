#pragma once
// How a canvas's units map to screen pixels: a constant factor, or a factor that makes a
// reference resolution fit the screen (by matching width, height or a blend, by expanding so the
// whole reference area stays visible, or by shrinking so it fills the screen).
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode m) {
        m_uiScaleMode = m;
        Refresh();
    }
    Vector2 referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) {
        m_referenceResolution = r;
        Refresh();
    }
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) {
        m_screenMatchMode = m;
        Refresh();
    }
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) {
        m_matchWidthOrHeight = v;
        Refresh();
    }
    float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    // The constant factor of ConstantPixelSize.
    void SetScaleFactor(float f) {
        m_scaleFactor = f;
        Refresh();
    }

    // The factor for the current screen (always positive and finite).
    float scaleFactor() const;
    // The factor a screen of the given size would get.
    float ScaleFactorFor(Vector2 screenSize, float dpi) const;

    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_uiScaleMode", m_uiScaleMode);
        v.Field("m_scaleFactor", m_scaleFactor);
        v.Field("m_referenceResolution", m_referenceResolution);
        v.Field("m_screenMatchMode", m_screenMatchMode);
        v.Field("m_matchWidthOrHeight", m_matchWidthOrHeight);
        v.Field("m_referencePixelsPerUnit", m_referencePixelsPerUnit);
        v.Field("m_fallbackScreenDPI", m_fallbackScreenDPI);
        v.Field("m_defaultSpriteDPI", m_defaultSpriteDPI);
    }

private:
    void Refresh();

    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;  // how the factor is chosen
    float m_scaleFactor = 1.0f;                              // ConstantPixelSize: pixels per canvas unit
    Vector2 m_referenceResolution{800.0f, 600.0f};           // ScaleWithScreenSize: the layout's design size, pixels
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;  // ScaleWithScreenSize rule
    float m_matchWidthOrHeight = 0.0f;        // 0 matches width, 1 height, between blends (log scale)
    float m_referencePixelsPerUnit = 100.0f;  // sprite pixels per canvas unit (kept for scene files)
    float m_fallbackScreenDPI = 96.0f;        // ConstantPhysicalSize: dpi when the screen reports none
    float m_defaultSpriteDPI = 96.0f;         // ConstantPhysicalSize: dpi the layout was designed at
};

}  // namespace engine
