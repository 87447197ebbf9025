#pragma once
// Base of everything drawn in 3D: a material (shared, or a per-renderer instance once asked for),
// shadow flags and world bounds. Enabled renderers of active objects are drawn by every camera
// whose culling mask has their object's layer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/IColorTarget.h"
#include "engine/render/Material.h"

namespace engine {

class RenderQueue;

class Renderer : public Behaviour, public IColorTarget {
public:
    ~Renderer() override;

    // Animation clips colour a renderer through its own material copy, as game code would.
    void SetAnimatedColor(Color color) override { material()->SetColor(color); }
    Color GetAnimatedColor() const override { return sharedMaterial()->color(); }

    // The material this renderer draws with (the shared one, or its own instance once made).
    Material* sharedMaterial() const;
    std::shared_ptr<Material> sharedMaterialPtr() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use; later changes touch it only.
    Material* material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    bool castShadows() const { return m_castShadows; }
    void SetCastShadows(bool v) { m_castShadows = v; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool v) { m_receiveShadows = v; }
    // Drawn by some camera in the last rendered frame.
    bool isVisible() const { return m_visibleFrame >= 0 && m_visibleFrame + 1 >= s_renderedFrame; }

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Adds what it draws to a camera's queue.
    virtual void Collect(RenderQueue& queue) = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Enabled renderers of active objects, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers();
    // Called by the render pass.
    void MarkVisible(int frame) { m_visibleFrame = frame; }
    static void SetRenderedFrame(int frame) { s_renderedFrame = frame; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_materialName", m_materialName);
        v.Field("m_color", m_color);
        v.Field("m_unlit", m_unlit);
        v.Field("m_castShadows", m_castShadows);
        v.Field("m_receiveShadows", m_receiveShadows);
    }

protected:
    std::string m_materialName = "Default";  // shared material name; with m_color it picks the shared material
    Color m_color = Color::white();          // colour of the shared material this renderer starts with
    bool m_unlit = false;                    // the shared material ignores lights and shadows
    bool m_castShadows = true;               // drawn into the light's shadow map
    bool m_receiveShadows = true;            // darkened where the shadow map says so

private:
    mutable std::shared_ptr<Material> m_material;  // resolved lazily from the fields above
    bool m_ownsInstance = false;                   // m_material is this renderer's own copy
    void Unregister();

    int m_visibleFrame = -1;
    int m_registryIndex = -1;
    static int s_renderedFrame;
};

}  // namespace engine
