#pragma once
// How the kit's drawers make their line renderers: a copy of a template object, or a new child
// named "LineRender" with the drawer's own material and width curve. Internal to kit/motion.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

namespace VTGameplay::line_detail {

// The material a drawer gives the lines it makes itself: set in code, or named in the scene.
inline std::shared_ptr<engine::Material> ResolveMaterial(const std::shared_ptr<engine::Material>& set,
                                                         const std::string& name, engine::Color colour) {
    if (set) return set;
    if (name.empty()) return nullptr;
    return engine::Material::Shared(name, colour);
}

// A copy of `lineTemplate` under `parent` (its line renderer may be missing), or a new "LineRender"
// child with a line renderer, the material (when any) and the width curve (when any).
engine::LineRenderer* MakeLine(engine::GameObject* lineTemplate, engine::Transform* parent,
                               const std::shared_ptr<engine::Material>& material,
                               const std::vector<engine::LineRenderer::WidthKey>& widthCurve);

}  // namespace VTGameplay::line_detail
