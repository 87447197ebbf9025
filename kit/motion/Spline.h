#pragma once
// A path of cubic Bezier curves joined end to end, optionally closed into a loop. Control points
// are stored in the object's local space as knot, handle, handle, knot, ...; curve c uses points
// 3c..3c+3, so n curves have 3n + 1 points and inner knots are shared.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "kit/motion/BezierControlPointMode.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class Spline : public VTCore::Utils::BaseBehaviour {
public:
    // Creation: a spline without points gets the default one, then the length shares are computed.
    void Awake() override;

    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    const std::vector<engine::Vector3>& Points() const { return m_points; }

    engine::Vector3 GetControlPoint(int index) const;
    // Moves a point (world space when IsInWorldSpace); a knot carries its handles along, then the
    // knot's mode is enforced.
    void SetControlPoint(int index, engine::Vector3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);

    bool Loop() const { return m_loop; }
    // Closing the loop ties the last knot (position and mode) to the first.
    void SetLoop(bool value);
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    void SetIsInWorldSpace(bool value) { m_isInWorldSpace = value; }
    bool DistributedEvaluation() const { return m_distributedEvaluation; }
    void SetDistributedEvaluation(bool value) { m_distributedEvaluation = value; }
    const std::vector<float>& SegmentDistribution() const { return m_segmentDistribution; }

    // Point at t in [0, 1] over the whole spline, spread by length when distributed evaluation is on;
    // world space when IsInWorldSpace, local otherwise.
    engine::Vector3 GetPoint(float t) const;
    // First derivative of the curve t falls on, in that curve's own parameter, at plain t, minus the
    // object's parent-relative position (callers add it back to form look-at points).
    engine::Vector3 GetVelocity(float t) const;

    // Splits the curve ending at knot 3*point in two with a new knot at its middle.
    void AddPointAtIndex(int point);
    void Reset();
    void InitSpline();
    // Each curve's share of the total length; not recomputed when points change later.
    void CalculateDistribution();

    // Sum of about `accuracy` chords over [start, end] (either order), local units, no spreading.
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy = 50.0f) const;
    // Sampled search for the point nearest worldPos; normalizedT -1 and zero when nothing is tested.
    engine::Vector3 FindClosestPoint(engine::Vector3 worldPos, float& normalizedT, float accuracy = 100.0f) const;
    static float AccuracyToStepSize(float accuracy);

    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    float t);
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t);
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);

    // Authoring-view settings; the running game does not use them.
    bool ShowDirection() const { return m_showDirection; }
    engine::Color GetDirectionColour() const { return m_directionColour; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }
    float GetDirectionScale() const { return m_directionScale; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_points", m_points);
        v.Field("m_modes", m_modes);
        v.Field("m_loop", m_loop);
        v.Field("m_distributedEvaluation", m_distributedEvaluation);
        v.Field("m_isInWorldSpace", m_isInWorldSpace);
        v.Field("m_showDirection", m_showDirection);
        v.Field("m_directionColour", m_directionColour);
        v.Field("m_stepsPerCurve", m_stepsPerCurve);
        v.Field("m_directionScale", m_directionScale);
        v.Field("m_renderWhenNotSelected", m_renderWhenNotSelected);
    }

private:
    // Curve index and local parameter of plain parameter s (no spreading); false without a curve.
    bool Locate(float s, int& curve, float& local) const;
    // Local-space point at plain parameter s.
    engine::Vector3 LocalPointAt(float s) const;
    // Parameter of t once spread by length (t itself when spreading is off or the shares are stale).
    float Spread(float t) const;
    void SetControlPointLocal(int index, engine::Vector3 point);
    void EnforceMode(int index);
    bool ValidIndex(int index) const { return index >= 0 && index < ControlPointCount(); }

    std::vector<engine::Vector3> m_points;                     // control points, local space
    std::vector<BezierControlPointMode> m_modes;               // one per knot (CurveCount + 1)
    bool m_loop = false;                                       // last knot tied to the first
    bool m_distributedEvaluation = false;                      // GetPoint spreads its parameter by length
    bool m_isInWorldSpace = false;                             // GetPoint / SetControlPoint work in world space
    bool m_showDirection = false;                              // authoring: draw direction markers
    engine::Color m_directionColour = engine::Color::green();  // authoring: marker colour
    int m_stepsPerCurve = 10;                                  // authoring: markers per curve
    float m_directionScale = 0.5f;                             // authoring: marker length
    bool m_renderWhenNotSelected = false;                      // authoring: draw when not selected
    std::vector<float> m_segmentDistribution;                  // per curve, share of the total length
};

}  // namespace VTGameplay
