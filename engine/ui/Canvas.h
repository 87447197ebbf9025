#pragma once
// The root of a UI tree, drawn as a screen-space overlay after the 3D cameras. A canvas with no
// canvas above it is fitted to the screen: its rectangle is the screen divided by the scale
// factor of its CanvasScaler, its pivot sits at the screen centre and its scale is that factor.
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }

    // Scale from canvas units to pixels (the CanvasScaler's, 1 without one).
    float scaleFactor() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // Sorted on its own: a root canvas, or a nested one that overrides sorting.
    bool sortsOnItsOwn() const { return isRootCanvas() || m_overrideSorting; }
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Fits a root canvas to the current screen size and scale factor.
    void FitToScreen();
    // Lays out every canvas now (layout groups, fitters, safe areas), as the frame does.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_renderMode", m_renderMode);
        v.Field("m_sortingOrder", m_sortingOrder);
        v.Field("m_overrideSorting", m_overrideSorting);
    }

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;  // only overlays are drawn; others draw as overlays
    int m_sortingOrder = 0;          // canvases draw in ascending order; ties keep creation order
    bool m_overrideSorting = false;  // nested canvas: sort by its own order instead of drawing in its parent
};

}  // namespace engine
