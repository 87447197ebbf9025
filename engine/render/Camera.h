#pragma once
// A view into the world. The camera looks along its transform's +Z with +Y up (left-handed); view
// space is the camera's local space. Screen points are pixels from the bottom-left of the screen,
// viewport points are 0..1 over the camera's own rectangle; in both, z is the distance in world
// units in front of the camera. The conversions use engine::Screen, so they work headless.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector4.h"
#include "engine/platform/Screen.h"

namespace engine {

class Camera : public Behaviour {
public:
    enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = Mathf::Clamp(degrees, 0.01f, 179.0f); }
    float nearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float d) { m_nearClipPlane = d; }
    float farClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float d) { m_farClipPlane = d; }
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }
    ClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(ClearFlags f) { m_clearFlags = f; }
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool v) { m_orthographic = v; }
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float s) { m_orthographicSize = s; }
    float depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }
    int cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }

    // The normalised viewport rectangle (0..1 of the screen) and its size in pixels.
    Rect rect() const;
    void SetRect(Rect r);
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // The clip planes as used for drawing: near above zero, far beyond near.
    float effectiveNear() const;
    float effectiveFar() const;
    // Field of view and orthographic size as used for drawing: kept away from zero and 180.
    float effectiveFieldOfView() const { return Mathf::Clamp(m_fieldOfView, 0.01f, 179.0f); }
    float effectiveOrthographicSize() const { return Mathf::Max(Mathf::Abs(m_orthographicSize), 1e-4f); }
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // A ray from the near plane through the point, away from the camera (z of the point is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // The enabled camera tagged "MainCamera", or else the first enabled camera; null when none.
    static Camera* main();
    // Enabled cameras of active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_clearFlags", m_clearFlags);
        v.Field("m_backgroundColor", m_backgroundColor);
        v.Field("m_fieldOfView", m_fieldOfView);
        v.Field("m_nearClipPlane", m_nearClipPlane);
        v.Field("m_farClipPlane", m_farClipPlane);
        v.Field("m_orthographic", m_orthographic);
        v.Field("m_orthographicSize", m_orthographicSize);
        v.Field("m_viewportRect", m_viewportRect);
        v.Field("m_depth", m_depth);
        v.Field("m_cullingMask", m_cullingMask);
    }

private:
    void Unregister();

    ClearFlags m_clearFlags = ClearFlags::Skybox;        // Skybox draws as a solid background colour
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // colour the view is cleared to
    float m_fieldOfView = 60.0f;                         // vertical, degrees (perspective)
    float m_nearClipPlane = 0.3f;                        // world units
    float m_farClipPlane = 1000.0f;                      // world units
    bool m_orthographic = false;                         // parallel projection instead of perspective
    float m_orthographicSize = 5.0f;                     // half the view height, world units (orthographic)
    Vector4 m_viewportRect{0.0f, 0.0f, 1.0f, 1.0f};      // x, y, width, height as fractions of the screen
    float m_depth = 0.0f;                                // cameras draw in ascending depth
    int m_cullingMask = -1;                              // bit per layer; objects on cleared layers are not drawn
    int m_registryIndex = -1;
};

}  // namespace engine
