/*
 * Builds a camera-facing ribbon from a list of points. Collect runs each time the line is queued:
 * it takes the points in world space, places two vertices per point either side of the line, joins
 * them with triangles and passes them on if there are any. The geometry depends on the camera
 * position, so it is rebuilt on each call rather than kept, and only the scratch vectors' storage
 * is reused.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer)

LineRenderer::LineRenderer() {
    m_castShadows = false;
    m_receiveShadows = false;
    m_unlit = true;
}

void LineRenderer::SetPositionCount(int count) { m_positions.resize(static_cast<size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    m_positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetWidthCurve(std::vector<WidthKey> keys) {
    // EvaluateWidth searches for the first key at or after t, so the keys must ascend. The stable
    // sort keeps keys of equal time in the given order, which makes a step in the width.
    std::stable_sort(keys.begin(), keys.end(), [](const WidthKey& a, const WidthKey& b) { return a.time < b.time; });
    m_widthCurve = std::move(keys);
}

void LineRenderer::SetWidth(float start, float end) {
    // The multiplier is reset so that start and end are the actual widths.
    m_widthMultiplier = 1.0f;
    m_widthCurve = {{0.0f, start}, {1.0f, end}};
}

float LineRenderer::EvaluateWidth(float t) const {
    const auto& k = m_widthCurve;
    if (k.empty()) return m_widthMultiplier;
    // Outside the keyed range the nearest end key holds.
    if (t <= k.front().time) return k.front().value * m_widthMultiplier;
    if (t >= k.back().time) return k.back().value * m_widthMultiplier;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t > k[i].time) continue;
        float span = k[i].time - k[i - 1].time;
        // Keys (0, 1) and (1, 3) at t = 0.25 give u = 0.25 and width 1.5, or 0.15 with a
        // multiplier of 0.1.
        float u = span > 0.0f ? (t - k[i - 1].time) / span : 1.0f;
        return Mathf::LerpUnclamped(k[i - 1].value, k[i].value, u) * m_widthMultiplier;
    }
    return k.back().value * m_widthMultiplier;
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> pts = m_positions;
    if (!m_useWorldSpace) {
        Matrix4x4 m = transform()->localToWorldMatrix();
        for (Vector3& p : pts) p = m.MultiplyPoint3x4(p);
    }
    // A loop closes by repeating its first point, which then takes the end colour and width.
    if (m_loop && pts.size() >= 3) pts.push_back(pts.front());
    return pts;
}

void LineRenderer::BuildGeometry(Vector3 cameraPosition, std::vector<LineVertex>& vertices,
                                 std::vector<uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    std::vector<Vector3> pts = WorldPoints();
    size_t n = pts.size();
    if (n < 2) return;
    // Tests the stored points, since WorldPoints has already added the repeated one to pts.
    bool closed = m_loop && m_positions.size() >= 3;

    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i], pts[i - 1]);
    float total = along.back();
    Color tint = sharedMaterial()->color();

    for (size_t i = 0; i < n; ++i) {
        // When all points coincide the length is zero, so t goes by index instead: three points
        // get 0, 0.5 and 1.
        float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        // Direction through the point: the neighbours on both sides (wrapping round for a loop).
        Vector3 prev = i > 0 ? pts[i - 1] : (closed ? pts[n - 2] : pts[i]);
        // In a closed loop the first and last entries are the same point, so the neighbours skip
        // it: with four entries, pts[2] precedes pts[0] and pts[1] follows pts[3]. Both ends thus
        // get the same direction and the seam meets.
        Vector3 next = i + 1 < n ? pts[i + 1] : (closed ? pts[1] : pts[i]);
        Vector3 dir = (next - prev).normalized();
        if (dir == Vector3::zero()) dir = Vector3::right();
        Vector3 side = Vector3::Cross(dir, pts[i] - cameraPosition).normalized();
        // The cross product vanishes where the line points straight at the camera; up is tried
        // next, then forward for a vertical line.
        if (side == Vector3::zero()) side = Vector3::Cross(dir, Vector3::up()).normalized();
        if (side == Vector3::zero()) side = Vector3::Cross(dir, Vector3::forward()).normalized();
        float half = EvaluateWidth(t) * 0.5f;
        Color c = Color::LerpUnclamped(m_startColor, m_endColor, t) * tint;
        vertices.push_back({pts[i] - side * half, c});
        vertices.push_back({pts[i] + side * half, c});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Each point owns vertices 2i and 2i + 1, so the first segment is 0, 2, 1 and 1, 2, 3.
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
}

Bounds LineRenderer::bounds() const {
    std::vector<Vector3> pts = WorldPoints();
    if (pts.empty()) return Bounds(transform()->position(), Vector3::zero());
    Bounds b(pts[0], Vector3::zero());
    for (const Vector3& p : pts) b.Encapsulate(p);
    float w = 0.0f;
    for (const WidthKey& k : m_widthCurve) w = Mathf::Max(w, Mathf::Abs(k.value * m_widthMultiplier));
    b.extents += Vector3::one() * (w * 0.5f);
    return b;
}

void LineRenderer::Collect(RenderQueue& queue) {
    BuildGeometry(queue.view().position, m_scratchVertices, m_scratchIndices);
    if (!m_scratchIndices.empty()) queue.AddLines(m_scratchVertices, m_scratchIndices);
}

}  // namespace engine
