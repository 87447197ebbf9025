#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/BoundsTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

ViewSetup ViewSetup::FromCamera(const Camera& camera) {
    ViewSetup v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.position = camera.transform()->position();
    v.forward = camera.transform()->forward();
    v.cullingMask = camera.cullingMask();
    return v;
}

float ViewSetup::WindowDepth(float viewDepth) const {
    Vector4 clip = projection * (view * Vector4(position.x + forward.x * viewDepth, position.y + forward.y * viewDepth,
                                                position.z + forward.z * viewDepth, 1.0f));
    return clip.w != 0.0f ? 0.5f * clip.z / clip.w + 0.5f : 0.0f;
}

Matrix4x4 ViewSetup::DepthSlice(const Matrix4x4& viewProjection, float windowNear, float windowFar) {
    // New clip z = a z + b w, so that window depth d = (z/w + 1) / 2 in [near, far] becomes
    // z'/w in [-1, 1]: the clipper cuts at the slice's ends, and the depth range maps it back.
    double range = static_cast<double>(windowFar) - windowNear;
    double a = 1.0 / range, b = (1.0 - 2.0 * windowNear) / range - 1.0;
    Matrix4x4 m = viewProjection;
    for (int col = 0; col < 4; ++col)
        m.at(2, col) = static_cast<float>(a * viewProjection.at(2, col) + b * viewProjection.at(3, col));
    return m;
}

void RenderQueue::Begin(const ViewSetup& view) {
    m_view = view;
    m_frustum = Frustum::FromMatrix(view.projection * view.view);
    m_view.shadowCascades = view.shadows ? std::clamp(view.shadowCascades, 1, 4) : 0;
    for (int i = 0; i < m_view.shadowCascades; ++i)
        m_shadowFrusta[i] = Frustum::FromMatrix(view.shadowViewProjection[i]);
    m_pendingOpaque.clear();
    m_pendingTransparent.clear();
    m_pendingShadow.clear();
    m_instances.clear();
    m_opaque.clear();
    m_transparent.clear();
    for (auto& batches : m_shadow) batches.clear();
    m_lineVertices.clear();
    m_lineIndices.clear();
    m_visible.clear();
}

void RenderQueue::AddMesh(const Renderer& renderer, const Mesh* mesh, const Matrix4x4& model, Color color, bool unlit,
                          bool doubleSided) {
    if (!mesh || mesh->indices.empty()) return;
    Bounds world = BoundsTransform::Apply(mesh->bounds(), model);
    bool inView = m_frustum.Intersects(world);
    uint8_t cascades = 0;
    bool beyondLightNear = true;
    if (m_view.shadows && renderer.castShadows() && !unlit && color.a > 0.5f)
        for (int i = 0; i < m_view.shadowCascades; ++i)
            if (m_shadowFrusta[i].Intersects(world)) {
                cascades |= static_cast<uint8_t>(1u << i);
                beyondLightNear = beyondLightNear && m_shadowFrusta[i].BeyondNearPlane(world);
            }
    bool caster = cascades != 0;
    if (!inView && !caster) return;
    Pending p;
    p.mesh = mesh;
    p.cascades = cascades;
    p.doubleSided = doubleSided;
    p.depth = Vector3::Dot(world.center - m_view.position, m_view.forward);
    // The nearest corner of the box along the view: past the shadow distance, no pixel of it
    // can be shadowed.
    Vector3 f = m_view.forward;
    float reach =
        Mathf::Abs(f.x) * world.extents.x + Mathf::Abs(f.y) * world.extents.y + Mathf::Abs(f.z) * world.extents.z;
    p.shadowed = m_view.shadows && renderer.receiveShadows() && !unlit && p.depth - reach <= m_view.shadowEnd;
    // Long ones (a ground, a road) that also reach past it are drawn in two slices. Cutting moves
    // a triangle's edges by a rounding error, so props, whose edges are outlines against other
    // things and whose far parts are small, are drawn whole.
    p.pastShadowEnd = p.shadowed && p.depth + reach > m_view.shadowEnd && 2.0f * reach > 0.25f * m_view.shadowEnd;
    p.beyondLightNear = false;
    std::memcpy(p.data.model, model.data(), sizeof(p.data.model));
    p.data.color = color;
    p.data.receiveShadows = renderer.receiveShadows() ? 1.0f : 0.0f;
    p.data.unlit = unlit ? 1.0f : 0.0f;
    p.data.pad[0] = p.data.pad[1] = 0.0f;
    if (inView) {
        m_visible.push_back(&renderer);
        (color.a < 0.999f ? m_pendingTransparent : m_pendingOpaque).push_back(p);
    }
    if (caster) {
        // The depth pass has one program: its batches split by mesh only.
        p.shadowed = p.pastShadowEnd = false;
        p.beyondLightNear = beyondLightNear;
        m_pendingShadow.push_back(p);
    }
}

void RenderQueue::AddLines(const std::vector<LineVertex>& vertices, const std::vector<uint32_t>& indices) {
    uint32_t base = static_cast<uint32_t>(m_lineVertices.size());
    m_lineVertices.insert(m_lineVertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) m_lineIndices.push_back(base + i);
}

void RenderQueue::Group(std::vector<Pending>& items, std::vector<DrawBatch>& out, bool keepOrder) {
    if (!keepOrder) {
        // Same mesh together, and near to far inside a batch so the depth test can skip the
        // shading of what is hidden behind.
        std::stable_sort(items.begin(), items.end(), [](const Pending& a, const Pending& b) {
            if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
            if (a.doubleSided != b.doubleSided) return a.doubleSided < b.doubleSided;
            if (a.shadowed != b.shadowed) return a.shadowed > b.shadowed;
            if (a.pastShadowEnd != b.pastShadowEnd) return a.pastShadowEnd < b.pastShadowEnd;
            if (a.beyondLightNear != b.beyondLightNear) return a.beyondLightNear > b.beyondLightNear;
            return a.depth < b.depth;
        });
    }
    for (const Pending& p : items) {
        if (out.empty() || out.back().mesh != p.mesh || out.back().doubleSided != p.doubleSided ||
            out.back().shadowed != p.shadowed || out.back().pastShadowEnd != p.pastShadowEnd ||
            out.back().beyondLightNear != p.beyondLightNear) {
            DrawBatch b;
            b.mesh = p.mesh;
            b.doubleSided = p.doubleSided;
            b.shadowed = p.shadowed;
            b.pastShadowEnd = p.pastShadowEnd;
            b.beyondLightNear = p.beyondLightNear;
            b.firstInstance = static_cast<uint32_t>(m_instances.size());
            b.nearestDepth = p.depth;
            out.push_back(b);
        }
        m_instances.push_back(p.data);
        ++out.back().instanceCount;
    }
}

void RenderQueue::Finish() {
    // Blended surfaces draw far to near, so merging only runs of neighbours keeps that order.
    std::stable_sort(m_pendingTransparent.begin(), m_pendingTransparent.end(),
                     [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    Group(m_pendingOpaque, m_opaque, false);
    // Batches near to far as well: what is drawn first hides what lies behind it from shading
    // (the ground, whose centre is far, after the props standing on it). A mesh's batches
    // (shadowed and not) keep together, at the place of its nearest instance.
    for (size_t i = 1; i < m_opaque.size(); ++i)
        if (m_opaque[i].mesh == m_opaque[i - 1].mesh && m_opaque[i].doubleSided == m_opaque[i - 1].doubleSided)
            m_opaque[i].nearestDepth = std::min(m_opaque[i].nearestDepth, m_opaque[i - 1].nearestDepth);
    std::stable_sort(m_opaque.begin(), m_opaque.end(),
                     [](const DrawBatch& a, const DrawBatch& b) { return a.nearestDepth < b.nearestDepth; });
    Group(m_pendingTransparent, m_transparent, true);
    if (m_view.shadowCascades <= 1) {
        Group(m_pendingShadow, m_shadow[0], false);
        return;
    }
    // A caster is drawn only into the cascades whose volume it reaches: the near ones, which
    // cover little ground, get few.
    for (int i = 0; i < m_view.shadowCascades; ++i) {
        m_cascadeScratch.clear();
        for (const Pending& p : m_pendingShadow)
            if (p.cascades & (1u << i)) m_cascadeScratch.push_back(p);
        Group(m_cascadeScratch, m_shadow[i], false);
    }
}

void RenderQueue::Build(const ViewSetup& view) {
    Begin(view);
    for (Renderer* r : Renderer::enabledRenderers()) {
        GameObject* go = r->gameObject();
        if (!go || !go->activeInHierarchy() || go->IsDestroying()) continue;
        int layer = go->layer();
        if (layer >= 0 && layer < 32 && (static_cast<uint32_t>(view.cullingMask) & (1u << layer)) == 0) continue;
        r->Collect(*this);
    }
    Finish();
}

}  // namespace engine
