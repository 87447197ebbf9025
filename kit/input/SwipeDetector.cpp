/*
 * Stores where and when pointer 0 went down, then judges the gesture once, on release, from the
 * straight line between the two points. The horizontal axis is tested before the vertical one, and
 * at most one direction is raised per release.
 */
#include "kit/input/SwipeDetector.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

using namespace engine;

namespace VTGameplay {

ENGINE_REGISTER_COMPONENT(SwipeDetector)

namespace {
float AngleDeg(Vector2 a, Vector2 b) {
    float d = a.x * b.x + a.y * b.y;
    // Rounding can carry the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    d = d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
    return std::acos(d) * 57.29577951308232f;
}
}  // namespace

void SwipeDetector::Update() {
    if (engine::Input::GetPointerDown(0)) {
        m_startPos = engine::Input::pointerPosition(0);
        m_mouseDownTime = Time::time();
    }
    if (engine::Input::GetPointerUp(0)) Released(engine::Input::pointerPosition(0));
}

void SwipeDetector::Released(Vector2 position) {
    Vector2 delta = position - m_startPos;
    float length = delta.magnitude();
    float elapsed = Time::time() - m_mouseDownTime;
    // Down and up within one frame has no duration: the speed is unbounded.
    float speed = elapsed > 0.0f ? length / elapsed : INFINITY;
    // With the default limits, 150 pixels in 0.05 s is 3000 pixels per second and passes, while
    // the same distance in 0.2 s is 750 and fails. A non-negative m_minDist also keeps the
    // division below away from a zero length.
    if (!(m_minSpeed < speed) || !(length > m_minDist)) return;
    Vector2 dir = delta / length;
    float a = AngleDeg(dir, {-1.0f, 0.0f});
    if (a < m_maxAngleDiff) {
        m_onSwipeRight.Invoke();
        swipedRight.Raise();
    } else if (180.0f - a < m_maxAngleDiff) {
        m_onSwipeLeft.Invoke();
        swipedLeft.Raise();
    } else {
        float b = AngleDeg(dir, {0.0f, 1.0f});
        if (b < m_maxAngleDiff) {
            m_onSwipeUp.Invoke();
            swipedUp.Raise();
        } else if (180.0f - b < m_maxAngleDiff) {
            m_onSwipeDown.Invoke();
            swipedDown.Raise();
        }
    }
}

}  // namespace VTGameplay
