#pragma once
// Base of everything a canvas draws (images, texts). A graphic fills a UIMesh in its local space
// each time the canvas is built; its colour is multiplied by a tint that selectables cross-fade.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour, public IColorTarget {
public:
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // Animation clips' colour curves drive the graphic's colour.
    void SetAnimatedColor(Color c) override { SetColor(c); }
    Color GetAnimatedColor() const override { return color(); }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }

    // Blends the tint towards `target` over `duration` seconds (real time unless told otherwise).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    // The tint right now.
    Color tintColor() const;
    // What the vertices of this graphic are multiplied by before group alpha (colour x tint).
    virtual Color drawColor() const;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Fills `mesh` in local space. Called while building the canvas, after layout.
    virtual void PopulateMesh(UIMesh& mesh);
    // Whether a point (local space, already inside the rectangle) hits this graphic.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) { return true; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_color", m_color);
        v.Field("m_raycastTarget", m_raycastTarget);
    }

protected:
    Color m_color = Color::white();  // base colour, multiplied with the texture
    bool m_raycastTarget = true;     // pointers can hit this graphic

private:
    Color m_tintFrom = Color::white();  // tint at the start of the running cross-fade
    Color m_tintTo = Color::white();    // tint the cross-fade ends at
    double m_tintStart = 0.0;           // clock value when the cross-fade began, seconds
    float m_tintDuration = 0.0f;        // length of the cross-fade, seconds; 0 = already there
    bool m_tintRealtime = true;         // the cross-fade runs on unscaled time
};

}  // namespace engine
