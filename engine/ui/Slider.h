#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along its area. The fill
// rectangle stretches from the start to the value, the handle sits at the value.
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float value() const { return m_value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v) {
        m_wholeNumbers = v;
        SetValueWithoutNotify(m_value);
    }
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d) {
        m_direction = d;
        UpdateVisuals();
    }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    PersistentEventT<float>& onValueChanged() { return m_onValueChanged; }

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("m_fillRect", m_fillRect);
        v.Field("m_handleRect", m_handleRect);
        v.Field("m_direction", m_direction);
        v.Field("m_minValue", m_minValue);
        v.Field("m_maxValue", m_maxValue);
        v.Field("m_wholeNumbers", m_wholeNumbers);
        v.Field("m_value", m_value);
        v.Field("m_onValueChanged", m_onValueChanged);
    }

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& e);
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    Ref<RectTransform> m_fillRect;    // stretched from the start to the value
    Ref<RectTransform> m_handleRect;  // placed at the value; its parent is the drag area
    Direction m_direction = Direction::LeftToRight;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;  // round the value to integers
    float m_value = 0.0f;
    PersistentEventT<float> m_onValueChanged;  // raised with the new value on each change
};

}  // namespace engine
