/*
 * Moves a content rectangle inside a viewport in response to drags, the wheel and scrollbars, and
 * lets it glide or spring back between frames. Both rectangles are measured in the viewport's
 * local space, where CalculateOffset gives the shift that brings the content back to its edges.
 * Input handlers write the content's anchored position at once; LateUpdate then applies the
 * velocity when no drag is on, notices movement from whatever source and updates scrollbars and
 * listeners. Scrollbar listeners are added on enable and removed on disable, which also ends a
 * drag.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect)

namespace {
// How far content dragged past its edge is drawn: resistance grows with the overshoot.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but never reaches it: with a view of 100, an overshoot of 50
    // draws as about 21.6 and one of 100 as about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    RectTransform* v = m_viewport.get();
    return v ? v : GetComponent<RectTransform>();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    // The delegate built for removal has an empty body, so it relies on delegates being matched by
    // the `this` they were made with, not by the lambda.
    if (Scrollbar* old = m_horizontalScrollbar.get())
        old->onValueChanged().RemoveListener(Delegate<float>::FromFunctor(this, [](float) {}));
    m_horizontalScrollbar = s;
    // While inactive only the reference is stored; OnEnable subscribes later, which avoids adding
    // the listener twice.
    if (s && isActiveAndEnabled())
        s->onValueChanged().AddListener(
            Delegate<float>::FromFunctor(this, [this](float v) { OnScrollbarMoved(0, v); }));
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = m_verticalScrollbar.get())
        old->onValueChanged().RemoveListener(Delegate<float>::FromFunctor(this, [](float) {}));
    m_verticalScrollbar = s;
    if (s && isActiveAndEnabled())
        s->onValueChanged().AddListener(
            Delegate<float>::FromFunctor(this, [this](float v) { OnScrollbarMoved(1, v); }));
}

void ScrollRect::OnEnable() {
    if (Scrollbar* s = m_horizontalScrollbar.get())
        s->onValueChanged().AddListener(
            Delegate<float>::FromFunctor(this, [this](float v) { OnScrollbarMoved(0, v); }));
    if (Scrollbar* s = m_verticalScrollbar.get())
        s->onValueChanged().AddListener(
            Delegate<float>::FromFunctor(this, [this](float v) { OnScrollbarMoved(1, v); }));
    // Makes the next LateUpdate refresh the scrollbars and raise onValueChanged even if the
    // content has not moved, and keeps a stale position out of the drag velocity.
    m_hasPrev = false;
}

void ScrollRect::OnDisable() {
    for (Scrollbar* s : {m_horizontalScrollbar.get(), m_verticalScrollbar.get()})
        if (s) s->onValueChanged().RemoveListener(Delegate<float>::FromFunctor(this, [](float) {}));
    m_dragging = false;
    m_velocity = {};
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
    RectTransform* c = m_content.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space takes the scale and rotation of both objects into account; the
    // result is the axis-aligned box around the four transformed corners.
    Matrix4x4 toView = v->transform()->worldToLocalMatrix();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& p : corners) {
        Vector3 l = toView.MultiplyPoint3x4(p);
        b.min = Vector2::Min(b.min, {l.x, l.y});
        b.max = Vector2::Max(b.max, {l.x, l.y});
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Bounds view = ViewBounds();
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // With a view 100 wide and content 60 wide the excess is 40: pivot 0 adds it all on the
        // right, pivot 0.5 adds 20 to each side. Afterwards the content is never smaller than the
        // view, which the edge tests in CalculateOffset build on.
        float excess = view.size()[a] - b.size()[a];
        if (excess > 0) {
            b.min[a] -= excess * pivot[a];
            b.max[a] += excess * (1.0f - pivot[a]);
        }
    }
    return b;
}

// Returns the correction to add after the content has been shifted by delta, zero where no gap
// shows. For a view of 0..100 and content of -20..280, a delta of 50 puts the left edge at 30, so
// the offset is -30. The 0.001 tolerance stops rounding errors from counting as a gap.
Vector2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& content, Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    Vector2 min = content.min + delta, max = content.max + delta;
    if (m_horizontal) {
        float minOffset = view.min.x - min.x, maxOffset = view.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_vertical) {
        float minOffset = view.min.y - min.y, maxOffset = view.max.y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = m_content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A locked axis keeps its present coordinate, so callers can pass a full 2D position without
    // checking the axis flags.
    if (!m_horizontal) p.x = cur.x;
    if (!m_vertical) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() {
    Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = content.size()[a] - view.size()[a];
        // With a view of 0..100 and content of -50..250, 200 units are hidden and the result is 50
        // / 200 = 0.25. When nothing is hidden the division is skipped and the answer is just one
        // end or the other.
        out[a] =
            hidden <= 0.0f ? (view.min[a] > content.min[a] ? 1.0f : 0.0f) : (view.min[a] - content.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { OnScrollbarMoved(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { OnScrollbarMoved(1, v); }

// The inverse of normalizedPosition for one axis: value 0.25 with 200 units hidden puts the
// content's low edge 50 below the view's. It bypasses SetContentAnchoredPosition, so scrollbars
// and code can also move an axis that is locked for dragging.
void ScrollRect::OnScrollbarMoved(int axis, float value) {
    RectTransform* c = m_content.get();
    if (!c) return;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = content.size()[axis] - view.size()[axis];
    float targetMin = view.min[axis] - value * hidden;
    float delta = targetMin - content.min[axis];
    if (std::fabs(delta) <= 0.0001f) return;
    Vector2 p = c->anchoredPosition();
    p[axis] += delta;
    c->SetAnchoredPosition(p);
    // Leftover glide would otherwise carry the content away from the position just set.
    m_velocity = {};
}

void ScrollRect::UpdateScrollbars() {
    Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 n = normalizedPosition();
    Scrollbar* bars[2] = {m_horizontalScrollbar.get(), m_verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        Scrollbar* s = bars[a];
        if (!s) continue;
        float cs = content.size()[a];
        s->SetSize(cs > 0.0f ? Mathf::Clamp01(view.size()[a] / cs) : 1.0f);
        // Setting the value with notification would call back into OnScrollbarMoved, which could
        // move the content to a snapped value and would then cancel its glide.
        s->SetValueWithoutNotify(n[a]);
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 offset = CalculateOffset(view, content, {});
    Vector2 pos = c->anchoredPosition();
    Vector2 start = pos;
    // A drag owns the position, so spring and glide wait until it ends. At rest inside the edges
    // the whole step is skipped.
    if (!m_dragging && (offset.sqrMagnitude() > 0.0f || m_velocity.sqrMagnitude() > 0.0f) && dt > 0.0f) {
        for (int a = 0; a < 2; ++a) {
            if (!(a == 0 ? m_horizontal : m_vertical)) {
                m_velocity[a] = 0;
                continue;
            }
            if (m_movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = m_velocity[a];
                // The target is the edge itself, the current position plus the remaining offset.
                // SmoothDamp updates speed, which is carried in m_velocity to the next frame so
                // the spring continues smoothly.
                pos[a] = Mathf::SmoothDamp(pos[a], pos[a] + offset[a], speed, m_elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                m_velocity[a] = speed;
            } else if (m_inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 100 falls to 13.5 after one second however many frames that took. Below
                // 1 unit per second it is cut to zero, as the decay alone would hardly ever end.
                m_velocity[a] *= std::pow(m_decelerationRate, dt);
                if (std::fabs(m_velocity[a]) < 1.0f) m_velocity[a] = 0.0f;
                pos[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0.0f;
            }
        }
        // The bounds were measured before this frame's move, so the distance moved is passed as
        // delta.
        if (m_movementType == MovementType::Clamped) pos += CalculateOffset(view, content, pos - start);
        SetContentAnchoredPosition(pos);
    }
    if (m_dragging && m_inertia && dt > 0.0f && m_hasPrev) {
        // Blends the measured drag speed into the velocity that will drive the glide after
        // release. At 60 frames per second each frame contributes about a sixth, which evens out
        // jerky input, and holding still before release lets the speed die away.
        Vector2 v = (c->anchoredPosition() - m_prevPosition) / dt;
        m_velocity = Vector2::Lerp(m_velocity, v, dt * 10.0f);
    }
    Vector2 now = c->anchoredPosition();
    if (!m_hasPrev || now != m_prevPosition) {
        UpdateScrollbars();
        onValueChanged.Raise(normalizedPosition());
    }
    // Stores the position read before the listeners ran, so a move made by a listener is noticed
    // in the next frame.
    m_prevPosition = now;
    m_hasPrev = true;
}

bool ScrollRect::LocalPointInViewport(Vector2 screen, Vector2& local) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // Pressing stops a gliding view at once, before any drag has begun.
    if (e.button == PointerEventData::InputButton::Left) m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !m_content) return;
    if (!LocalPointInViewport(e.position, m_pointerStartLocal)) return;
    m_contentStartPosition = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !m_content) return;
    Vector2 local;
    if (!LocalPointInViewport(e.position, local)) return;
    // Measured from the start of the drag rather than added up per event, so after an overshoot
    // the content meets the pointer again without drift.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    Vector2 current = m_content->anchoredPosition();
    Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 offset = CalculateOffset(view, content, position - current);
    // First puts the content exactly at the edge; in elastic mode the loop below then lets it back
    // out by the damped overshoot. The offset points inwards, hence the subtraction.
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is kept, so LateUpdate can continue with the glide or the spring-back.
    if (e.button == PointerEventData::InputButton::Left) m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !m_content) return;
    Vector2 d = e.scrollDelta;
    // A wheel turned up shows what is above: the content moves down.
    d.y = -d.y;
    // A view that scrolls only sideways also answers an ordinary vertical wheel. d.y was negated
    // above, so a wheel step of +1 gives d.x = 1 and moves the content right.
    if (m_horizontal && !m_vertical && std::fabs(d.x) < std::fabs(d.y)) d.x = -d.y;
    Vector2 position = m_content->anchoredPosition() + d * m_scrollSensitivity;
    // Only clamped movement is corrected here; an elastic overshoot is left for LateUpdate to pull
    // back.
    if (m_movementType == MovementType::Clamped)
        position += CalculateOffset(ViewBounds(), ContentBounds(), position - m_content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

}  // namespace engine
