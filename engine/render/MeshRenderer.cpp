/*
 * Holds a mesh by name or by pointer and hands it to the render queue with its matrix and
 * material. SetMesh with a name just stores it; the lookup waits for meshPtr, which bounds and
 * Collect both reach through mesh. A mesh set by pointer skips the lookup.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/BoundsTransform.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderQueue.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::SetMesh(const std::string& nameOrPath) {
    m_mesh = nameOrPath;
    m_meshFromCode = false;
    // Clearing both the mesh and the looked-up name forces a fresh lookup, even when the same name
    // is set again after MeshLibrary::Clear.
    m_resolved.reset();
    m_resolvedName.clear();
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_resolved = std::move(mesh);
    m_mesh = m_resolved ? m_resolved->name() : std::string();
    m_resolvedName = m_mesh;
    m_meshFromCode = true;
}

std::shared_ptr<Mesh> MeshRenderer::meshPtr() const {
    // The name may have been set by a scene file after creation; look it up when it changed.
    if (!m_meshFromCode && m_resolvedName != m_mesh) {
        m_resolved = MeshLibrary::Get(m_mesh);
        m_resolvedName = m_mesh;
    }
    return m_resolved;
}

Mesh* MeshRenderer::mesh() const { return meshPtr().get(); }

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    Bounds local = m ? m->bounds() : Bounds();
    return BoundsTransform::Apply(local, transform()->localToWorldMatrix());
}

void MeshRenderer::Collect(RenderQueue& queue) {
    Mesh* m = mesh();
    if (!m) return;
    Material* mat = sharedMaterial();
    queue.AddMesh(*this, m, transform()->localToWorldMatrix(), mat->color(),
                  mat->shading() == Material::Shading::Unlit);
}

}  // namespace engine
