/*
 * Animates a transform's local rotation, scale or position, or its place on a spline, over a timed
 * run. Play and PlayBackwards only set up state through Begin; Update then advances the timer,
 * turns it into a ratio and poses the target through Apply. Time past the end of a run goes into
 * the next loop or, after the last one, to the callback, which is how a Pattern chains movements
 * without losing time.
 */
#include "kit/motion/PatternMovement.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "kit/motion/Pattern.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::PatternMovement)

using namespace engine;

namespace VTGameplay {

namespace {
Vector3 UpVector(const Transform* t, PatternMovement::DirectionVector d) {
    switch (d) {
        case PatternMovement::DirectionVector::UP:
            return t->up();
        case PatternMovement::DirectionVector::DOWN:
            return -t->up();
        case PatternMovement::DirectionVector::FORWARD:
            return t->forward();
        case PatternMovement::DirectionVector::BACKWARD:
            return -t->forward();
        case PatternMovement::DirectionVector::LEFT:
            return -t->right();
        case PatternMovement::DirectionVector::RIGHT:
            return t->right();
    }
    return Vector3::zero();
}
}  // namespace

// Runs before Start, so clearing m_playAtStart here keeps Start from launching the movement.
void PatternMovement::Awake() {
    // The pattern sequences this movement: it must not start, loop or ping-pong on its own.
    if (GetComponent<Pattern>()) {
        m_playAtStart = false;
        m_loops = 0;
        m_timeOffset = 0.0f;
        m_pingpong = false;
    }
}

void PatternMovement::Start() {
    if (m_playAtStart) Play(nullptr, m_timeOffset, 1.0f);
}

// Falls back to this object's own transform when no target is set.
Transform* PatternMovement::MovementTransform() const {
    Transform* t = m_MovementTransform.get();
    return t ? t : transform();
}

// The target is not posed here; that waits for the next Update. The direction is relative to
// m_reversed, so PlayBackwards on a reversed movement runs from initial to end.
void PatternMovement::Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed) {
    m_callback = std::move(callback);
    m_speedMultiplier = speedMultiplier;
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    m_timer = m_initialTime + timeOffset;
}

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), timeOffset, speedMultiplier, m_reversed);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), timeOffset, speedMultiplier, !m_reversed);
}

// Ends the run without calling the callback. Without reset the target keeps its current pose,
// though the timer and loop count are rewound.
void PatternMovement::Stop(bool reset) {
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset) return;
    Transform* target = MovementTransform();
    switch (m_type) {
        case TYPE::ROTATION:
            target->SetLocalRotation(Quaternion::Euler(m_initial));
            break;
        case TYPE::SCALE:
            target->SetLocalScale(m_initial);
            break;
        case TYPE::POSITION:
            target->SetLocalPosition(m_initial);
            break;
        case TYPE::SPLINE:
            target->SetLocalPosition(GetSplinePoint(0.0f));
            target->SetLocalRotation(Quaternion::identity());
            break;
        case TYPE::DELAY:
            break;
    }
}

void PatternMovement::Update() {
    if (!m_active) return;
    const float runEnd = m_duration + m_initialTime;
    if (m_timer < runEnd) {
        // A movement started from a Pattern callback already holds this frame's left-over time, so
        // adding the frame's delta too would count it twice.
        if (m_carriedFrame != Time::frameCount()) m_timer += Time::deltaTime() * m_speedMultiplier;
        float tau = m_timer;
        // A run that starts at a phase wraps to the beginning and ends at the phase it started from.
        if (tau > m_duration && m_initialTime > 0.0f) tau -= m_duration;
        // With a duration of 2 and an initial time of 0.5, the run ends at 2.5; a timer of 2.2
        // wraps to 0.2, giving ratio 0.1. The cap at 1 makes an overshooting frame land exactly on
        // the end pose.
        if (m_type != TYPE::DELAY) Apply(m_duration > 0.0f ? Mathf::Min(tau / m_duration, 1.0f) : 1.0f);
    }
    if (m_timer >= runEnd) {
        const float over = m_timer - runEnd;
        if (m_currentLoops != 0) {
            // Negative counts repeat without end; they are never counted down.
            if (m_currentLoops > 0) --m_currentLoops;
            // Keeps the overshoot so that loops don't drift: a run ending at 2 with the timer at
            // 2.03 restarts 0.03 in. m_loops counts repeats after the first run, so 2 gives three
            // runs.
            m_timer = m_initialTime + over;
            if (m_pingpong) m_internalReversed = !m_internalReversed;
        } else {
            // Cleared before the callback, because a restart from inside it sets the flag again
            // and must not be undone.
            m_active = false;
            if (m_callback) {
                // The callback may start this movement again with a new callback.
                Callback callback = m_callback;
                // Calls the local copy, since a restart overwrites m_callback while this call is
                // still running.
                callback(over);
            }
        }
    }
}

// Reversing swaps the endpoints but still reads the curve forwards. From 0 to 10 with a curve
// value of 0.25, this gives 2.5 forwards and 7.5 reversed. Clamping stops a curve from
// overshooting either end.
Vector3 PatternMovement::GetValue(float ratio) const {
    const float c = Mathf::Clamp01(m_curve.Evaluate(ratio));
    return m_internalReversed ? Vector3::LerpUnclamped(m_end, m_initial, c)
                              : Vector3::LerpUnclamped(m_initial, m_end, c);
}

void PatternMovement::Apply(float ratio) {
    Transform* target = MovementTransform();
    switch (m_type) {
        case TYPE::ROTATION:
            target->SetLocalRotation(Quaternion::Euler(GetValue(ratio)));
            break;
        case TYPE::SCALE:
            target->SetLocalScale(GetValue(ratio));
            break;
        case TYPE::POSITION: {
            Vector3 v = GetValue(ratio);
            // Undo the parent's scale so the world offset matches the authored value.
            if (Transform* parent = target->parent()) {
                const Vector3 scale = parent->lossyScale();
                // A value of 6 under a parent scale of 2 becomes a local 3. An axis with zero
                // scale is left undivided.
                for (int i = 0; i < 3; ++i)
                    if (scale[i] != 0.0f) v[i] /= scale[i];
            }
            target->SetLocalPosition(v);
            break;
        }
        case TYPE::SPLINE: {
            if (!m_spline) break;
            // Here reversal reads the curve from its far end instead of swapping endpoints, and
            // the result is not clamped.
            const float s = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
            target->SetLocalPosition(m_spline->GetPoint(s));
            if (m_orientateToSplineDirection) OrientAlongSpline(target, s);
            break;
        }
        case TYPE::DELAY:
            break;
    }
}

void PatternMovement::OrientAlongSpline(Transform* target, float s) {
    // Taken from the target's current rotation, so it must be read before LookAt changes it.
    const Vector3 up = UpVector(target, m_rotationDirectionVector);
    target->LookAt(target->localPosition() + m_spline->GetVelocity(s).normalized(), up);
}

void PatternMovement::GrabRotationInitial() { m_initial = MovementTransform()->localEulerAngles(); }
void PatternMovement::GrabRotationEnd() { m_end = MovementTransform()->localEulerAngles(); }
void PatternMovement::GrabScaleInitial() { m_initial = MovementTransform()->localScale(); }
void PatternMovement::GrabScaleEnd() { m_end = MovementTransform()->localScale(); }

// Shifts both ends equally, so the distance travelled stays the same: 1 to 4 with an offset of 2
// becomes 3 to 6.
void PatternMovement::ApplyOffset(Vector3 offset) {
    m_initial += offset;
    m_end += offset;
}

Vector3 PatternMovement::GetSplinePoint(float t) const { return m_spline ? m_spline->GetPoint(t) : Vector3::zero(); }

// Unit direction of travel, or zero when no spline is set.
Vector3 PatternMovement::GetSplineDirection(float t) const {
    return m_spline ? m_spline->GetVelocity(t).normalized() : Vector3::zero();
}

int PatternMovement::GetSplineCount() const { return m_spline ? m_spline->CurveCount() : 0; }

}  // namespace VTGameplay
