/*
 * Resolves each renderer's material on demand and keeps the list of enabled renderers that a frame
 * walks. OnEnable adds to that list; OnDisable and the destructor both take the renderer out, so
 * no dangling pointer stays in it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/EnabledList.h"

namespace engine {

int Renderer::s_renderedFrame = 0;

namespace {
EnabledList<Renderer>& Registry() {
    static EnabledList<Renderer> list;
    return list;
}
}  // namespace

Renderer::~Renderer() { Unregister(); }

std::shared_ptr<Material> Renderer::sharedMaterialPtr() const {
    // The fields are read only while m_material is null; once it is resolved, changing them has no
    // effect on it.
    if (!m_material)
        m_material =
            Material::Shared(m_materialName, m_color, m_unlit ? Material::Shading::Unlit : Material::Shading::Lit);
    return m_material;
}

Material* Renderer::sharedMaterial() const { return sharedMaterialPtr().get(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsInstance = false;
}

Material* Renderer::material() {
    // SetSharedMaterial clears the flag, so the next call here copies the new material rather than
    // changing one that others share.
    if (!m_ownsInstance) {
        m_material = sharedMaterialPtr()->CreateInstance();
        m_ownsInstance = true;
    }
    return m_material.get();
}

void Renderer::OnEnable() { Registry().Add(this, m_registryIndex); }

void Renderer::OnDisable() { Unregister(); }

void Renderer::Unregister() { Registry().Remove(m_registryIndex); }

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Registry().items(); }

}  // namespace engine
