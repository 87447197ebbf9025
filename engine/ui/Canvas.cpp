/*
 * Fits root canvases to the screen and answers where a canvas sits in the hierarchy. Enabling
 * registers the canvas with UISystem before fitting it; nested ones return from FitToScreen
 * untouched.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

float Canvas::scaleFactor() const {
    // A disabled scaler counts as none.
    if (auto* s = GetComponent<CanvasScaler>())
        if (s->enabled()) return s->scaleFactor();
    return 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Each canvas found replaces the last, so the topmost one wins.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::Awake() {
    // A canvas is a UI element itself.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem::RegisterCanvas(this);
    FitToScreen();
}

void Canvas::OnDisable() { UISystem::UnregisterCanvas(this); }

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    Transform* t = transform();
    Vector3 scale{s, s, s};
    Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
    if (t->parent()) {
        Vector3 ps = t->parent()->lossyScale();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        // Divides out the parent's scale so the canvas ends up at s: s = 2 under a parent scaled
        // by 4 gives 0.5. An axis with parent scale 0 keeps s, avoiding a division by zero.
        scale = {div(s, ps.x), div(s, ps.y), div(s, ps.z)};
    }
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (t->rotation() != Quaternion::identity()) t->SetRotation(Quaternion::identity());
    if (t->position() != centre) t->SetPosition(centre);
    Vector2 half{0.5f, 0.5f};
    if (rt->anchorMin() != half || rt->anchorMax() != half) rt->SetAnchors(half, half);
    if (rt->pivot() != half) rt->SetPivot(half);
    // With both anchors on one point the size delta is the full size: 1920 x 1080 pixels at s = 2
    // make 960 x 540 units.
    rt->SetSizeDelta({w / s, h / s});
    rt->Sync();
}

void Canvas::ForceUpdateCanvases() { UISystem::UpdateLayout(); }

}  // namespace engine
