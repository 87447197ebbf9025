#pragma once
// Draws a mesh (a primitive by name or a model by path) with its material at its transform.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", or a model path under the resources folder.
    const std::string& meshName() const { return m_mesh; }
    void SetMesh(const std::string& nameOrPath);
    void SetMesh(std::shared_ptr<Mesh> mesh);
    Mesh* mesh() const;
    std::shared_ptr<Mesh> meshPtr() const;

    Bounds bounds() const override;
    void Collect(RenderQueue& queue) override;

    template <class V>
    void Reflect(V& v) {
        Renderer::Reflect(v);
        v.Field("m_mesh", m_mesh);
    }

private:
    std::string m_mesh;                        // mesh name or model path; empty draws nothing
    mutable std::shared_ptr<Mesh> m_resolved;  // the mesh m_mesh names, or one set in code
    mutable std::string m_resolvedName;        // m_mesh when m_resolved was looked up
    bool m_meshFromCode = false;               // m_resolved was set directly, not by name
};

}  // namespace engine
