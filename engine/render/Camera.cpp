/*
 * Keeps a shared list of the enabled cameras and converts points between world, viewport and
 * screen space. The conversions build on one another: pixelRect yields the aspect, and the
 * projection and its reverse in ViewportToWorldPoint both take that aspect and the effective lens
 * values, which keeps them consistent. Nothing is cached here, so a moved transform, a resized
 * Screen or a changed field shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

namespace {
EnabledList<Camera>& Registry() {
    static EnabledList<Camera> list;
    return list;
}
}  // namespace

// The list holds raw pointers, so a camera has to leave it before its memory goes.
Camera::~Camera() { Unregister(); }

void Camera::OnEnable() { Registry().Add(this, m_registryIndex); }

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() { Registry().Remove(m_registryIndex); }

const std::vector<Camera*>& Camera::allCameras() { return Registry().items(); }

Camera* Camera::main() {
    const auto& r = Registry().items();
    for (Camera* c : r)
        if (c->CompareTag("MainCamera")) return c;
    return r.empty() ? nullptr : r.front();
}

Rect Camera::rect() const { return {m_viewportRect.x, m_viewportRect.y, m_viewportRect.z, m_viewportRect.w}; }
void Camera::SetRect(Rect r) { m_viewportRect = {r.x, r.y, r.width, r.height}; }

Rect Camera::pixelRect() const {
    // The part of the viewport that lies on the screen.
    float x0 = Mathf::Clamp01(m_viewportRect.x), y0 = Mathf::Clamp01(m_viewportRect.y);
    // The edges are clamped, not the size: x -0.25 with width 1 on an 800 pixel wide screen gives
    // edges 0 and 0.75, so 600 pixels from 0.
    float x1 = Mathf::Clamp01(m_viewportRect.x + m_viewportRect.z);
    float y1 = Mathf::Clamp01(m_viewportRect.y + m_viewportRect.w);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {x0 * w, y0 * h, Mathf::Max(0.0f, x1 - x0) * w, Mathf::Max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::effectiveNear() const { return Mathf::Max(m_nearClipPlane, 0.01f); }
float Camera::effectiveFar() const { return Mathf::Max(m_farClipPlane, effectiveNear() + 0.01f); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
    Transform* t = transform();
    // Unit scale, so scaling the object does not stretch view distances.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    float n = effectiveNear(), f = effectiveFar(), a = aspect();
    if (m_orthographic) {
        float s = effectiveOrthographicSize();
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, n, f);
    }
    return Matrix4x4::Perspective(effectiveFieldOfView(), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
    float w = clip.w;
    // A point in the camera's own plane has no projection; nudge it rather than divide by zero.
    if (Mathf::Abs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
    // z is the view-space distance, not clip depth, because ViewportToWorldPoint expects it back
    // in that form.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, z = vp.z;
    Vector3 view;
    if (m_orthographic) {
        float s = effectiveOrthographicSize();
        view = {nx * s * aspect(), ny * s, z};
    } else {
        // Half the view height at distance 1: 60 degrees gives about 0.577, so at z 10 the top
        // edge is 5.77 units above the axis.
        float t = Mathf::Tan(effectiveFieldOfView() * Mathf::Deg2Rad * 0.5f);
        view = {nx * z * t * aspect(), ny * z * t, z};
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, effectiveNear()});
    // Perspective rays fan out from the camera position, and the near distance of at least 0.01
    // separates the two points; orthographic rays all run parallel to forward.
    Vector3 dir = m_orthographic ? transform()->forward() : nearPoint - transform()->position();
    return Ray(nearPoint, dir);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
