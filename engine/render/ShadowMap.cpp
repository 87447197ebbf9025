#include "engine/render/ShadowMap.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"

namespace engine {

void ShadowMap::CascadeEnds(int count, float distance, float out[4]) {
    // Fractions of the shadow distance; near cascades are short so they get the most texels.
    static const float two[] = {0.333f, 1.0f};
    static const float four[] = {0.067f, 0.2f, 0.467f, 1.0f};
    const float* f = count >= 4 ? four : two;
    int n = count >= 4 ? 4 : (count >= 2 ? 2 : 1);
    for (int i = 0; i < 4; ++i) out[i] = distance;
    if (n == 1) return;
    for (int i = 0; i < n; ++i) out[i] = f[i] * distance;
}

ShadowMap::Fit ShadowMap::FitSlice(const Camera& camera, Vector3 lightDirection, float sliceNear, float sliceFar,
                                   float nearOffset, int size) {
    Fit fit;
    Vector3 l = lightDirection.normalized();
    if (l == Vector3::zero()) l = Vector3::down();
    float n = Mathf::Max(camera.effectiveNear(), sliceNear);
    float f = Mathf::Max(n + 0.01f, Mathf::Min(sliceFar, camera.effectiveFar()));

    // Corners of the slice [n, f] in view space.
    float a = camera.aspect();
    float tn, tf, un, uf;
    if (camera.orthographic()) {
        un = uf = camera.effectiveOrthographicSize();
        tn = tf = un * a;
    } else {
        float t = Mathf::Tan(camera.effectiveFieldOfView() * Mathf::Deg2Rad * 0.5f);
        un = n * t;
        uf = f * t;
        tn = un * a;
        tf = uf * a;
    }
    // The slice is symmetric about the view axis, so its bounding sphere's centre lies on that
    // axis: at z where the near and far corners are equally far away (clamped into the slice).
    float nearR2 = tn * tn + un * un, farR2 = tf * tf + uf * uf;
    float zc = Mathf::Clamp((farR2 - nearR2 + f * f - n * n) / (2.0f * (f - n)), n, f);
    float radius = Mathf::Sqrt(Mathf::Max(nearR2 + (zc - n) * (zc - n), farR2 + (f - zc) * (f - zc)));
    // Round up so tiny changes (an aspect change of a pixel) do not resize every texel.
    radius = Mathf::Ceil(radius * 16.0f) / 16.0f;
    Vector3 centre = camera.transform()->position() + camera.transform()->forward() * zc;

    Vector3 up = Mathf::Abs(l.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Matrix4x4 lightView = Matrix4x4::Rotate(Quaternion::LookRotation(l, up)).inverse();
    Vector3 c = lightView.MultiplyPoint3x4(centre);
    float texel = 2.0f * radius / static_cast<float>(size > 0 ? size : 1);
    c.x = Mathf::Floor(c.x / texel) * texel;
    c.y = Mathf::Floor(c.y / texel) * texel;
    float back = radius + Mathf::Max(0.0f, nearOffset);
    Matrix4x4 proj = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - back, c.z + radius);
    fit.viewProjection = proj * lightView;
    fit.lightView = lightView;
    fit.projection = proj;
    fit.depthRange = back + radius;
    fit.radius = radius;
    return fit;
}

bool ShadowMap::Ensure(int size, int cascades) {
    cascades = cascades >= 4 ? 4 : (cascades >= 2 ? 2 : 1);
    if (m_texture && m_requestedSize == size && m_cascades == cascades) return true;
    Release();
    int columns = cascades >= 2 ? 2 : 1, rows = cascades >= 4 ? 2 : 1;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    int use = size;
    while (use > 256 && use * columns > maxTexture) use /= 2;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // 32-bit float depth: every filter tap reads it as it is, with no conversion from 24-bit
    // integers (on llvmpipe that made a shadowed frame 3 % cheaper), and it is finer besides.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, use * columns, use * rows, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The filter's taps stay a texel inside their cascade (the shader answers "lit" outside), so
    // the wrap never shows in a picture; repeating a power-of-two size is the cheaper one to sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Shadow map of " + std::to_string(size) + " texels is not supported; shadows are off");
        Release();
        return false;
    }
    m_size = use;
    m_requestedSize = size;
    m_cascades = cascades;
    m_columns = columns;
    m_rows = rows;
    return true;
}

void ShadowMap::CascadeViewport(int index, int& x, int& y) const {
    x = (index % m_columns) * m_size;
    y = (index / m_columns) * m_size;
}

void ShadowMap::Release() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    m_framebuffer = m_texture = 0;
    m_size = m_cascades = m_requestedSize = 0;
    m_columns = m_rows = 1;
}

}  // namespace engine
