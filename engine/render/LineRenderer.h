#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera, unlit, coloured from
// startColor to endColor along its length and times the material colour. Its width follows a
// piecewise-linear curve over the normalised length (0 at the first point, 1 at the last).
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    // One point of the width curve.
    struct WidthKey {
        float time = 0.0f;   // 0..1 along the line
        float value = 1.0f;  // width in world units (times the multiplier)
        template <class V>
        void Reflect(V& v) {
            v.Field("time", time);
            v.Field("value", value);
        }
    };

    LineRenderer();

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& positions() const { return m_positions; }
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }

    const std::vector<WidthKey>& widthCurve() const { return m_widthCurve; }
    void SetWidthCurve(std::vector<WidthKey> keys);
    float widthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float m) { m_widthMultiplier = m; }
    // A straight width from start to end.
    void SetWidth(float start, float end);
    float startWidth() const { return EvaluateWidth(0.0f); }
    float endWidth() const { return EvaluateWidth(1.0f); }
    // The curve at t (0..1), times the multiplier; 1 x multiplier without keys.
    float EvaluateWidth(float t) const;

    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }
    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool v) { m_useWorldSpace = v; }
    bool loop() const { return m_loop; }
    void SetLoop(bool v) { m_loop = v; }

    // The ribbon as seen from `cameraPosition`, in world space. Empty with fewer than two points.
    void BuildGeometry(Vector3 cameraPosition, std::vector<LineVertex>& vertices, std::vector<uint32_t>& indices) const;

    Bounds bounds() const override;
    void Collect(RenderQueue& queue) override;

    template <class V>
    void Reflect(V& v) {
        Renderer::Reflect(v);
        v.Field("m_positions", m_positions);
        v.Field("m_widthCurve", m_widthCurve);
        v.Field("m_widthMultiplier", m_widthMultiplier);
        v.Field("m_startColor", m_startColor);
        v.Field("m_endColor", m_endColor);
        v.Field("m_useWorldSpace", m_useWorldSpace);
        v.Field("m_loop", m_loop);
    }

private:
    std::vector<Vector3> WorldPoints() const;

    std::vector<Vector3> m_positions;                  // the points, world or local space (m_useWorldSpace)
    std::vector<WidthKey> m_widthCurve{{0.0f, 1.0f}};  // width over the normalised length
    float m_widthMultiplier = 0.1f;                    // scales every width of the curve
    Color m_startColor = Color::white();               // colour at the first point
    Color m_endColor = Color::white();                 // colour at the last point
    bool m_useWorldSpace = true;                       // false: points are in the transform's local space
    bool m_loop = false;                               // join the last point back to the first
    mutable std::vector<LineVertex> m_scratchVertices;
    mutable std::vector<uint32_t> m_scratchIndices;
};

}  // namespace engine
