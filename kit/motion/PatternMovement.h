#pragma once
// Drives one property of a target object (local rotation, scale or position, or the position along
// a spline) from an initial to an end value over a duration, shaped by a keyframe curve, with loops,
// ping-pong and a start phase. A DELAY movement only takes time. A Pattern on the same object plays
// its movements one after another.
#include <cstdint>
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "kit/motion/Spline.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class PatternMovement : public VTCore::Utils::BaseBehaviour {
public:
    enum class TYPE : int32_t { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    enum class DirectionVector : int32_t { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    // Called with the time left over (seconds) when the movement ends.
    using Callback = std::function<void(float)>;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play(Callback callback, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    // Plays against the authored direction.
    void PlayBackwards(Callback callback, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    // Idle at once; the timer stays, but a later Play starts over from the start phase.
    void Pause() { m_active = false; }
    // Idle, counters restored; with reset the target goes back to the initial value.
    void Stop(bool reset = true);

    // Authoring helpers.
    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetPositionInitial(engine::Vector3 pos) { m_initial = pos; }
    void SetPositionEnd(engine::Vector3 pos) { m_end = pos; }
    void ApplyOffset(engine::Vector3 offset);
    void SetEditorValues(engine::Color colour) { m_directionColour = colour; }
    engine::Color GetSplineDirectionColour() const { return m_directionColour; }

    engine::Vector3 GetStart() const { return m_initial; }
    engine::Vector3 GetEnd() const { return m_end; }
    TYPE GetPatternType() const { return m_type; }
    void SetLoops(int32_t loops) { m_loops = loops; }
    void SetMovementTarget(engine::Transform* target) { m_MovementTransform = target; }
    // The blend at progress `ratio` of a run in the current direction.
    engine::Vector3 GetValue(float ratio) const;
    engine::Vector3 GetSplinePoint(float t) const;
    engine::Vector3 GetSplineDirection(float t) const;
    int GetSplineCount() const;

    // Scene settings and their accessors.
    TYPE PatternType() const { return m_type; }
    void SetPatternType(TYPE type) { m_type = type; }
    engine::Vector3 Initial() const { return m_initial; }
    void SetInitial(engine::Vector3 v) { m_initial = v; }
    engine::Vector3 End() const { return m_end; }
    void SetEnd(engine::Vector3 v) { m_end = v; }
    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    int32_t Loops() const { return m_loops; }
    bool PlayAtStart() const { return m_playAtStart; }
    void SetPlayAtStart(bool v) { m_playAtStart = v; }
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector d) { m_rotationDirectionVector = d; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool v) { m_orientateToSplineDirection = v; }
    engine::Transform* MovementTransform() const;
    void SetPingpong(bool v) { m_pingpong = v; }
    void SetReversed(bool v) { m_reversed = v; }
    void SetInitialTime(float seconds) { m_initialTime = seconds; }
    void SetTimeOffset(float seconds) { m_timeOffset = seconds; }
    void SetSpline(Spline* spline) { m_spline = spline; }
    engine::AnimationCurve& curve() { return m_curve; }
    void SetCurve(engine::AnimationCurve curve) { m_curve = std::move(curve); }

    bool active() const { return m_active; }
    float timer() const { return m_timer; }
    int32_t currentLoops() const { return m_currentLoops; }
    bool internalReversed() const { return m_internalReversed; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_type", m_type);
        v.Field("m_initial", m_initial);
        v.Field("m_end", m_end);
        v.Field("m_pingpong", m_pingpong);
        v.Field("m_reversed", m_reversed);
        v.Field("m_duration", m_duration);
        v.Field("m_loops", m_loops);
        v.Field("m_curve", m_curve);
        v.Field("m_initialTime", m_initialTime);
        v.Field("m_timeOffset", m_timeOffset);
        v.Field("m_playAtStart", m_playAtStart);
        v.Field("m_spline", m_spline);
        v.Field("m_rotationDirectionVector", m_rotationDirectionVector);
        v.Field("m_orientateToSplineDirection", m_orientateToSplineDirection);
        v.Field("m_directionColour", m_directionColour);
        v.Field("m_MovementTransform", m_MovementTransform);
    }

private:
    friend class Pattern;
    void Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed);
    void Apply(float ratio);
    void OrientAlongSpline(engine::Transform* target, float s);

    TYPE m_type = TYPE::DELAY;                       // what is driven
    engine::Vector3 m_initial;                       // start value: Euler degrees, a scale or a position
    engine::Vector3 m_end = engine::Vector3::one();  // end value
    bool m_pingpong = false;                         // each loop reverses the direction
    bool m_reversed = false;                         // play from end to start
    float m_duration = 0.0f;                         // seconds per run
    int32_t m_loops = 0;                             // extra runs after the first; negative: endless
    // Progress (0..1) to blend factor or spline position; a straight line unless the scene sets one.
    engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_initialTime = 0.0f;                                       // seconds: start phase within a run
    float m_timeOffset = 0.0f;                                        // seconds added when played on first activation
    bool m_playAtStart = false;                                       // play on first activation
    engine::Ref<Spline> m_spline;                                     // path for SPLINE
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;  // up axis when orienting along the spline
    bool m_orientateToSplineDirection = false;                        // turn the target along the spline
    engine::Color m_directionColour = engine::Color::green();         // authoring: spline direction markers
    engine::Ref<engine::Transform> m_MovementTransform;               // driven object; none: this object

    float m_timer = 0.0f;             // seconds into the current run (from the start phase)
    bool m_active = false;            // running
    bool m_internalReversed = false;  // direction of the current run
    int32_t m_currentLoops = 0;       // loops left
    Callback m_callback;              // called with the left-over time at the end
    float m_speedMultiplier = 1.0f;   // timer speed
    // Frame in which the pattern started this movement with time carried over from the previous
    // one; that time already covers the frame, so the timer does not advance again in it.
    int m_carriedFrame = -1;
};

}  // namespace VTGameplay
