/*
 * Queues the library's quad primitive as a coloured rectangle, and builds bounds and drawing from
 * the same matrix so the two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/BoundsTransform.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderQueue.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer)

SpriteRenderer::SpriteRenderer() {
    // Flat cut-outs rarely want to throw shadows; a scene can still turn it on.
    m_castShadows = false;
    m_unlit = true;
}

Matrix4x4 SpriteRenderer::Model() const {
    // A flip is a negative scale: size (2, 1) with flipX gives (-2, 1, 1). One flip reverses the
    // triangles' winding, two cancel out, and z stays 1.
    Vector3 s(m_size.x * (m_flipX ? -1.0f : 1.0f), m_size.y * (m_flipY ? -1.0f : 1.0f), 1.0f);
    return transform()->localToWorldMatrix() * Matrix4x4::Scale(s);
}

Bounds SpriteRenderer::bounds() const {
    auto quad = MeshLibrary::Primitive(PrimitiveType::Quad);
    return BoundsTransform::Apply(quad->bounds(), Model());
}

void SpriteRenderer::Collect(RenderQueue& queue) {
    auto quad = MeshLibrary::Primitive(PrimitiveType::Quad);
    Material* mat = sharedMaterial();
    queue.AddMesh(*this, quad.get(), Model(), mat->color() * m_spriteColor, mat->shading() == Material::Shading::Unlit,
                  true);
}

}  // namespace engine
