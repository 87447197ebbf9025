/*
 * Turns presses and drags along a track into a value from 0 to 1 and shows it by moving the
 * handle's anchors. Pointer input runs through DragTo into SetValue, which redraws and notifies;
 * SetValueWithoutNotify lets an owner mirror its own state without a callback. Both setters pass
 * through Stepped, so the value they store is in range and snapped.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Scrollbar)

namespace {
// NaN and both infinities become 0, so even positive infinity does not end up at 1.
float Clamp01(float v) { return std::isfinite(v) ? std::fmin(1.0f, std::fmax(0.0f, v)) : 0.0f; }
}  // namespace

float Scrollbar::Stepped(float v) const {
    v = Clamp01(v);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. A step count of 0 or 1 leaves the value
    // continuous and avoids dividing by zero.
    if (m_numberOfSteps > 1) v = std::round(v * (m_numberOfSteps - 1)) / static_cast<float>(m_numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
    m_value = Stepped(v);
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    float s = Stepped(v);
    // Compared after snapping, so a drag within the same step raises no event.
    if (s == m_value) return;
    m_value = s;
    UpdateVisuals();
    m_onValueChanged.Invoke(m_value);
}

void Scrollbar::SetSize(float s) {
    m_size = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
    m_handleRect = r;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_handleRect.get();
    if (!handle) return;
    int a = axis();
    // The handle travels only over the part of the track it does not cover: value 0.25 and size
    // 0.2 give 0.2..0.4, or 0.6..0.8 when reversed.
    float start = m_value * (1.0f - m_size);
    if (reversed()) start = 1.0f - m_size - start;
    Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
    amin[a] = start;
    amax[a] = start + m_size;
    handle->SetAnchors(amin, amax);
}

void Scrollbar::DragTo(Vector2 screenPoint) {
    RectTransform* handle = m_handleRect.get();
    RectTransform* track = handle ? handle->parentRect() : nullptr;
    Vector2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screenPoint, local)) return;
    Rect r = track->rect();
    int a = axis();
    float trackSize = a == 0 ? r.width : r.height;
    float handleSize = trackSize * m_size;
    float free = trackSize - handleSize;
    // A handle that fills the track has nowhere to go, and the division below needs a positive
    // distance.
    if (free <= 0.0f) return;
    float centre = (a == 0 ? local.x - r.x : local.y - r.y) - m_grabOffset[a];
    // On a track of 100 with size 0.2, a handle centre at 50 gives (50 - 10) / 80 = 0.5. Results
    // beyond the ends are clamped by SetValue.
    float v = (centre - handleSize * 0.5f) / free;
    SetValue(reversed() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    m_grabOffset = {};
    RectTransform* handle = m_handleRect.get();
    // Grabbing the handle keeps the grab point under the finger; a press on the track jumps there.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
        Vector2 local;
        RectTransform* track = handle->parentRect();
        if (track && RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) {
            Vector3 c[4];
            handle->GetLocalCorners(c);
            // The handle's centre in its parent's space, the same space as local, so DragTo can
            // subtract the difference.
            Vector3 hc = handle->transform()->localPosition() + (c[0] + c[2]) * 0.5f;
            m_grabOffset = local - Vector2(hc);
        }
    } else if (isActiveAndEnabled() && IsInteractable()) {
        DragTo(e.position);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) DragTo(e.position);
}

}  // namespace engine
