#pragma once
// How a surface is shaded: a main colour and whether light affects it. Renderers share materials
// (`sharedMaterial()`); asking a renderer for `material()` gives it a copy of its own first, so a
// change then touches that renderer only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    enum class Shading { Lit = 0, Unlit = 1 };

    explicit Material(std::string name = "Default", Color color = Color::white(), Shading shading = Shading::Lit);
    // A copy with its own identity, named "<name> (Instance)".
    std::shared_ptr<Material> CreateInstance() const;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    Shading shading() const { return m_shading; }
    void SetShading(Shading s) { m_shading = s; }
    // Drawn after opaque surfaces, blended, when its colour is not fully opaque.
    bool isTransparent() const { return m_color.a < 0.999f; }
    uint64_t id() const { return m_id; }

    // The shared material of that name and colour, made on first use.
    static std::shared_ptr<Material> Shared(const std::string& name, Color color, Shading shading = Shading::Lit);
    static void ClearShared();

private:
    std::string m_name;                // shown in logs and the inspector
    Color m_color = Color::white();    // main colour, multiplied with vertex colours and lighting
    Shading m_shading = Shading::Lit;  // Unlit ignores lights and shadows
    uint64_t m_id = 0;                 // unique per material object
};

}  // namespace engine
