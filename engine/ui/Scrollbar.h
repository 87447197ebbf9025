#pragma once
// A handle that slides along a track: value 0..1 is the handle's position, size 0..1 its length
// relative to the track. Scroll views drive it and follow it.
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float value() const { return m_value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return m_size; }
    void SetSize(float s);
    int numberOfSteps() const { return m_numberOfSteps; }
    void SetNumberOfSteps(int n) { m_numberOfSteps = n < 0 ? 0 : n; }
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d) {
        m_direction = d;
        UpdateVisuals();
    }
    void SetHandleRect(RectTransform* r);
    PersistentEventT<float>& onValueChanged() { return m_onValueChanged; }

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("m_handleRect", m_handleRect);
        v.Field("m_direction", m_direction);
        v.Field("m_value", m_value);
        v.Field("m_size", m_size);
        v.Field("m_numberOfSteps", m_numberOfSteps);
        v.Field("m_onValueChanged", m_onValueChanged);
    }

private:
    float Stepped(float v) const;
    void UpdateVisuals();
    void DragTo(Vector2 screenPoint);
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    Ref<RectTransform> m_handleRect;  // the handle; its parent is the track
    Direction m_direction = Direction::LeftToRight;
    float m_value = 0.0f;                      // 0..1 position of the handle
    float m_size = 0.2f;                       // 0..1 length of the handle
    int m_numberOfSteps = 0;                   // >1 snaps the value to that many positions
    PersistentEventT<float> m_onValueChanged;  // raised with the new value on each change
    Vector2 m_grabOffset;                      // pointer offset from the handle centre while dragging, track units
};

}  // namespace engine
