/*
 * Turns a pointer position into a value within a configurable range and shows it through the
 * anchors of an optional fill and handle. Presses and drags go through UpdateDrag to
 * SetNormalizedValue and on to SetValue, which limits the value, redraws and notifies only on a
 * change. Positions are worked out as a 0..1 share of the range, and direction is applied only
 * when drawing or reading the pointer.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)

float Slider::Clamp(float v) const {
    // The ends may be given in either order: a range of 10 to 0 still clamps to 0..10.
    float lo = std::fmin(m_minValue, m_maxValue), hi = std::fmax(m_minValue, m_maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::fmin(hi, std::fmax(lo, v));
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    if (c == m_value) return;
    m_value = c;
    UpdateVisuals();
    m_onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. For a descending range both differences are negative,
    // so 7.5 between 10 and 0 gives 0.25.
    if (m_maxValue == m_minValue) return 0.0f;
    return (m_value - m_minValue) / (m_maxValue - m_minValue);
}

void Slider::SetNormalizedValue(float n) { SetValue(m_minValue + (m_maxValue - m_minValue) * n); }

void Slider::SetRange(float min, float max) {
    m_minValue = min;
    m_maxValue = max;
    // Brings the value into the new range: 8 becomes 5 when the range shrinks to 0..5, and
    // listeners are told.
    SetValue(m_value);
}

void Slider::SetFillRect(RectTransform* r) {
    m_fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_handleRect = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so correcting a loaded value on enable raises no event.
    m_value = Clamp(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = m_fillRect.get()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        // At n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        amin[a] = reversed() ? 1.0f - n : 0.0f;
        amax[a] = reversed() ? 1.0f : n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = m_handleRect.get()) {
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        // Equal anchors pin the handle to a point on this axis instead of stretching it.
        amin[a] = amax[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(PointerEventData& e) {
    RectTransform* area = nullptr;
    // Measures against the handle's parent, then the fill's parent, then this object's own
    // rectangle, so a slider lacking either part can still be dragged.
    if (RectTransform* h = m_handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = m_fillRect.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    Rect r = area->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // On a width of 200 starting at -100, a pointer at -50 gives 50 / 200 = 0.25, or 0.75 when
    // reversed.
    float n = ((a == 0 ? local.x - r.x : local.y - r.y)) / size;
    n = std::fmin(1.0f, std::fmax(0.0f, n));
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Moves the value on the press itself, without waiting for a drag.
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

}  // namespace engine
