#pragma once
// Recognises a quick swipe of pointer 0: released far enough (more than m_minDist pixels) and fast
// enough (more than m_minSpeed pixels per second) from where it went down, within m_maxAngleDiff
// degrees of an axis. The horizontal callbacks are named from the far side: a swipe towards the
// left of the screen calls m_onSwipeRight, one towards the right m_onSwipeLeft.
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Vector2.h"

namespace VTGameplay {

class SwipeDetector : public engine::Behaviour {
public:
    void Update() override;

    engine::PersistentEvent& onSwipeUp() { return m_onSwipeUp; }
    engine::PersistentEvent& onSwipeDown() { return m_onSwipeDown; }
    engine::PersistentEvent& onSwipeLeft() { return m_onSwipeLeft; }
    engine::PersistentEvent& onSwipeRight() { return m_onSwipeRight; }
    // Code listeners, called after the bound calls of the same direction.
    engine::Event<> swipedUp, swipedDown, swipedLeft, swipedRight;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_maxAngleDiff", m_maxAngleDiff);
        v.Field("m_minDist", m_minDist);
        v.Field("m_minSpeed", m_minSpeed);
        v.Field("m_onSwipeUp", m_onSwipeUp);
        v.Field("m_onSwipeDown", m_onSwipeDown);
        v.Field("m_onSwipeLeft", m_onSwipeLeft);
        v.Field("m_onSwipeRight", m_onSwipeRight);
    }

private:
    void Released(engine::Vector2 position);

    float m_maxAngleDiff = 45.0f;  // degrees from an axis that still count as along it
    float m_minDist = 60.0f;       // pixels a swipe must exceed
    float m_minSpeed = 1500.0f;    // pixels per second a swipe must exceed
    engine::PersistentEvent m_onSwipeUp;
    engine::PersistentEvent m_onSwipeDown;
    engine::PersistentEvent m_onSwipeLeft;
    engine::PersistentEvent m_onSwipeRight;
    engine::Vector2 m_startPos;    // pixels where pointer 0 went down
    float m_mouseDownTime = 0.0f;  // game time it went down
};

}  // namespace VTGameplay
