#pragma once
// A scroll view: dragging (or the mouse wheel) moves its content inside the viewport. Elastic
// movement lets the content overshoot and spring back; inertia keeps it gliding after release.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return m_content.get(); }
    void SetContent(RectTransform* c) { m_content = c; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { m_viewport = v; }
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType m) { m_movementType = m; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float v) { m_elasticity = v; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool v) { m_inertia = v; }
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float v) { m_decelerationRate = v; }
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float v) { m_scrollSensitivity = v; }
    void SetHorizontalScrollbar(Scrollbar* s);
    void SetVerticalScrollbar(Scrollbar* s);
    Vector2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }

    // 0 at the left/bottom end of the content, 1 at the right/top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool dragging() const { return m_dragging; }

    // Raised with the normalized position whenever the content moved.
    Event<Vector2> onValueChanged;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_content", m_content);
        v.Field("m_horizontal", m_horizontal);
        v.Field("m_vertical", m_vertical);
        v.Field("m_movementType", m_movementType);
        v.Field("m_elasticity", m_elasticity);
        v.Field("m_inertia", m_inertia);
        v.Field("m_decelerationRate", m_decelerationRate);
        v.Field("m_scrollSensitivity", m_scrollSensitivity);
        v.Field("m_viewport", m_viewport);
        v.Field("m_horizontalScrollbar", m_horizontalScrollbar);
        v.Field("m_verticalScrollbar", m_verticalScrollbar);
    }

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds();
    Bounds ContentBounds();
    Vector2 CalculateOffset(const Bounds& view, const Bounds& content, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void UpdateScrollbars();
    void OnScrollbarMoved(int axis, float value);
    bool LocalPointInViewport(Vector2 screen, Vector2& local);

    Ref<RectTransform> m_content;  // what moves
    bool m_horizontal = true;      // content moves sideways
    bool m_vertical = true;        // content moves up and down
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;          // seconds the spring-back takes (roughly)
    bool m_inertia = true;              // keep moving after release
    float m_decelerationRate = 0.135f;  // share of speed kept after one second
    float m_scrollSensitivity = 1.0f;   // units per wheel step
    Ref<RectTransform> m_viewport;      // the visible window; default this object
    Ref<Scrollbar> m_horizontalScrollbar;
    Ref<Scrollbar> m_verticalScrollbar;

    Vector2 m_velocity;  // units per second
    bool m_dragging = false;
    Vector2 m_pointerStartLocal;     // pointer in viewport space at the drag start
    Vector2 m_contentStartPosition;  // content anchored position at the drag start
    Vector2 m_prevPosition;          // content anchored position last frame
    bool m_hasPrev = false;
};

}  // namespace engine
