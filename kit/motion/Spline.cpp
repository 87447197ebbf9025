/*
 * Turns control points into positions, directions and lengths along a chain of cubic curves, and
 * keeps the handles around a knot consistent while points are edited. GetPoint goes through
 * Spread, which may remap the parameter by length, then Locate, which picks the curve, then the
 * static formulas. Moving a point or changing a mode ends in EnforceMode. Spread reads shares
 * filled by CalculateDistribution, which needs the points first and has to run again after they
 * change.
 */
#include "kit/motion/Spline.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::Spline)

using namespace engine;

namespace VTGameplay {

void Spline::Awake() {
    InitSpline();
    CalculateDistribution();
}

// ---------------------------------------------------------------- curve formulas

Vector3 Spline::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Mathf::Clamp01(t);
    float u = 1.0f - t;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 Spline::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Mathf::Clamp01(t);
    float u = 1.0f - t;
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

Vector3 Spline::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = Mathf::Clamp01(t);
    float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 Spline::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    return (p1 - p0) * (2.0f * (1.0f - t)) + (p2 - p1) * (2.0f * t);
}

// ---------------------------------------------------------------- evaluation

bool Spline::Locate(float s, int& curve, float& local) const {
    const int n = CurveCount();
    if (n <= 0) return false;
    if (s >= 1.0f) {
        curve = n - 1;
        local = 1.0f;
        return true;
    }
    s = Mathf::Clamp01(s);
    // With 2 curves, s = 0.75 scales to 1.5, which is curve 1 at local 0.5.
    float scaled = s * static_cast<float>(n);
    int k = static_cast<int>(std::floor(scaled));
    // An s just below 1 can round up to n when scaled; without this, LocalPointAt would read past
    // the last curve.
    if (k >= n) {
        curve = n - 1;
        local = 1.0f;
        return true;
    }
    curve = k;
    local = scaled - static_cast<float>(k);
    return true;
}

Vector3 Spline::LocalPointAt(float s) const {
    int k = 0;
    float local = 0.0f;
    // Fewer than 4 points make no curve; answer with the one point there is rather than read past it.
    if (!Locate(s, k, local)) return m_points.empty() ? Vector3::zero() : m_points.front();
    const int i = 3 * k;
    return GetPoint(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], local);
}

float Spline::Spread(float t) const {
    const int n = CurveCount();
    // Shares computed for another number of curves would be read out of step (or past the end).
    if (!m_distributedEvaluation || n <= 0 || static_cast<int>(m_segmentDistribution.size()) != n) return t;
    // Finds the curve that t falls in by length, then maps the rest evenly onto that curve's 1/n
    // slice of the plain parameter. With shares 0.25 and 0.75, t = 0.5 passes curve 0 and gives
    // 0.5 + 0.25 / 0.75 * 0.5, about 0.667.
    float before = 0.0f;
    int k = 0;
    // Stopping at n - 1 leaves any remainder to the last curve, since the measured shares need not
    // add up to exactly 1.
    for (; k < n - 1; ++k) {
        if (before + m_segmentDistribution[k] >= t) break;
        before += m_segmentDistribution[k];
    }
    const float share = m_segmentDistribution[k];
    const float inv = 1.0f / static_cast<float>(n);
    if (share <= 0.0f) return static_cast<float>(k) * inv;
    return static_cast<float>(k) * inv + (t - before) / share * inv;
}

Vector3 Spline::GetPoint(float t) const {
    // The end skips Spread, so rounding in the shares cannot keep it off the last knot.
    Vector3 p = LocalPointAt(t >= 1.0f ? 1.0f : Spread(t));
    if (m_isInWorldSpace && transform()) return transform()->TransformPoint(p);
    return p;
}

Vector3 Spline::GetVelocity(float t) const {
    int k = 0;
    float local = 0.0f;
    if (!Locate(t, k, local)) return Vector3::zero();
    const int i = 3 * k;
    Vector3 d = GetFirstDerivative(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], local);
    return d - (transform() ? transform()->localPosition() : Vector3::zero());
}

float Spline::AccuracyToStepSize(float accuracy) {
    if (accuracy <= 0.0f) return 0.2f;
    // An accuracy of 100 gives 0.01; 5 or less gives the coarsest step, 0.2, and 1000 or more the
    // finest, 0.001.
    return Mathf::Clamp(1.0f / accuracy, 0.001f, 0.2f);
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const {
    const float step = AccuracyToStepSize(accuracy);
    const float a = Mathf::Max(0.0f, Mathf::Min(startNormalizedT, endNormalizedT));
    const float b = Mathf::Min(1.0f, Mathf::Max(startNormalizedT, endNormalizedT));
    if (!(b > a)) return 0.0f;
    // The step is a fraction of the requested range, so short and long ranges get the same number
    // of chords, about 50 at accuracy 50.
    const float d = (b - a) * step;
    float length = 0.0f;
    Vector3 previous = LocalPointAt(a);
    for (int i = 1;; ++i) {
        const float p = a + d * static_cast<float>(i);
        if (!(p < b)) break;
        Vector3 current = LocalPointAt(p);
        length += Vector3::Distance(previous, current);
        previous = current;
    }
    return length + Vector3::Distance(previous, LocalPointAt(b));
}

void Spline::CalculateDistribution() {
    const int n = CurveCount();
    m_segmentDistribution.assign(n > 0 ? static_cast<size_t>(n) : 0u, 0.0f);
    if (n <= 0) return;
    // Lengths are measured at plain parameters, so the shares being filled do not affect them. Two
    // curves of length 1 and 3 come out near 0.25 and 0.75.
    const float total = GetLengthApproximately(0.0f, 1.0f, 100.0f);
    for (int k = 0; k < n; ++k) {
        // A spline of zero length spreads nothing: equal shares keep evaluation defined.
        if (total <= 0.0f) {
            m_segmentDistribution[k] = 1.0f / static_cast<float>(n);
            continue;
        }
        const float from = static_cast<float>(k) / static_cast<float>(n);
        const float to = static_cast<float>(k + 1) / static_cast<float>(n);
        m_segmentDistribution[k] = GetLengthApproximately(from, to, 100.0f) / total;
    }
}

Vector3 Spline::FindClosestPoint(Vector3 worldPos, float& normalizedT, float accuracy) const {
    normalizedT = -1.0f;
    Vector3 best = Vector3::zero();
    float bestDistance = std::numeric_limits<float>::infinity();
    const float step = AccuracyToStepSize(accuracy);
    for (int i = 0;; ++i) {
        const float t = step * static_cast<float>(i);
        if (!(t < 1.0f)) break;
        // Candidates come from GetPoint, so passing normalizedT back to GetPoint gives the same
        // point. On a tie the earlier t stays.
        Vector3 p = GetPoint(t);
        float d = (p - worldPos).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
            normalizedT = t;
        }
    }
    return best;
}

// ---------------------------------------------------------------- editing

Vector3 Spline::GetControlPoint(int index) const {
    if (!ValidIndex(index)) {
        Debug::LogError("Spline control point " + std::to_string(index) + " out of range");
        return Vector3::zero();
    }
    return m_points[index];
}

void Spline::SetControlPoint(int index, Vector3 point) {
    if (m_isInWorldSpace && transform()) point = transform()->InverseTransformPoint(point);
    SetControlPointLocal(index, point);
}

void Spline::SetControlPointLocal(int index, Vector3 point) {
    if (!ValidIndex(index)) {
        Debug::LogError("Spline control point " + std::to_string(index) + " out of range");
        return;
    }
    const int count = ControlPointCount();
    if (index % 3 == 0) {
        // Taken before the knot is overwritten; afterwards it would be zero and the handles would
        // stay behind.
        const Vector3 delta = point - m_points[index];
        // On a loop the first and last knots are one place, with points 1 and count - 2 as
        // handles. With 7 points, moving point 0 shifts points 1 and 5 and copies the position to
        // point 6.
        if (m_loop && index == 0) {
            if (count > 1) m_points[1] += delta;
            if (count > 2) m_points[count - 2] += delta;
            m_points[count - 1] = point;
        } else if (m_loop && index == count - 1) {
            m_points[0] = point;
            if (count > 1) m_points[1] += delta;
            if (index > 0) m_points[index - 1] += delta;
        } else {
            if (index > 0) m_points[index - 1] += delta;
            if (index + 1 < count) m_points[index + 1] += delta;
        }
    }
    m_points[index] = point;
    EnforceMode(index);
}

BezierControlPointMode Spline::GetControlPointMode(int index) const {
    // A knot shares its mode with the handles beside it: points 2, 3 and 4 give slot 1. Negative
    // indexes need their own test because -1 also lands on slot 0.
    const size_t m = static_cast<size_t>((index + 1) / 3);
    if (index < 0 || m >= m_modes.size()) return BezierControlPointMode::Free;
    return m_modes[m];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int m = (index + 1) / 3;
    if (index < 0 || m >= static_cast<int>(m_modes.size())) {
        Debug::LogError("Spline control point " + std::to_string(index) + " out of range");
        return;
    }
    m_modes[m] = mode;
    if (m_loop) {
        if (m == 0)
            m_modes.back() = mode;
        else if (m == static_cast<int>(m_modes.size()) - 1)
            m_modes.front() = mode;
    }
    EnforceMode(index);
}

void Spline::EnforceMode(int index) {
    const int m = (index + 1) / 3;
    const int count = ControlPointCount();
    if (m < 0 || m >= static_cast<int>(m_modes.size()) || count < 4) return;
    const BezierControlPointMode mode = m_modes[m];
    if (mode == BezierControlPointMode::Free) return;
    // An end knot of an open spline has a single handle, so there is nothing to line up.
    if (!m_loop && (m == 0 || m == static_cast<int>(m_modes.size()) - 1)) return;
    const int middle = 3 * m;
    if (middle >= count) return;
    int fixed, enforced;
    // The handle on the edited side stays and the opposite one moves; editing the knot itself
    // keeps the handle before it. At the ends of a loop the neighbour wraps round: with 7 points,
    // knot 0 has point 5 before it and point 1 after.
    if (index <= middle) {
        fixed = middle - 1 < 0 ? count - 2 : middle - 1;
        enforced = middle + 1 >= count ? 1 : middle + 1;
    } else {
        fixed = middle + 1 >= count ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? count - 2 : middle - 1;
    }
    const Vector3 centre = m_points[middle];
    // With the centre at x = 3 and the fixed handle at 2, the other lands at 4. Aligned keeps the
    // other handle's own distance, so one that was 2 away lands at 5.
    Vector3 tangent = centre - m_points[fixed];
    if (mode == BezierControlPointMode::Aligned)
        tangent = tangent.normalized() * Vector3::Distance(centre, m_points[enforced]);
    m_points[enforced] = centre + tangent;
}

void Spline::SetLoop(bool value) {
    // Set first, because SetControlPointLocal copies point 0 onto the last knot only when m_loop
    // is on.
    m_loop = value;
    if (!value || m_points.empty() || m_modes.empty()) return;
    m_modes.back() = m_modes.front();
    // The point is already local: re-apply it without the world-space conversion.
    SetControlPointLocal(0, m_points[0]);
}

void Spline::AddPointAtIndex(int point) {
    const int count = ControlPointCount();
    // Knot 3 * point must exist (for well-formed points this is the same as 3 * point <= count).
    if (point <= 0 || 3 * point >= count) return;
    const int i = 3 * point;
    const Vector3 mid = (m_points[i - 3] + m_points[i]) * 0.5f;
    const Vector3 x(1.0f, 0.0f, 0.0f);
    // Inserting before the handle at i - 1 leaves the old handles with their knots: with 4 points
    // and point = 1, the new three go between points 1 and 2, making two curves. The share count
    // then no longer matches, so Spread returns t unchanged until CalculateDistribution runs.
    m_points.insert(m_points.begin() + (i - 1), {mid - x, mid, mid + x});
    m_modes.push_back(m_modes.empty() ? BezierControlPointMode::Free : m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

void Spline::Reset() {
    // One straight curve along x; its two knots need two modes.
    m_points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

void Spline::InitSpline() {
    if (m_points.empty()) Reset();
}

}  // namespace VTGameplay
