/*
 * Builds one line renderer under a parent, either from a template copy or from scratch, and leaves
 * its points to the caller.
 */
#include "kit/motion/LineSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace VTGameplay::line_detail {

LineRenderer* MakeLine(GameObject* lineTemplate, Transform* parent, const std::shared_ptr<Material>& material,
                       const std::vector<LineRenderer::WidthKey>& widthCurve) {
    if (lineTemplate) {
        // The template's own look is kept: the drawer's material and width curve are not applied.
        GameObject* copy = engine::Instantiate(lineTemplate, parent, false);
        // Null when the copy has no line renderer, so callers must check.
        return copy ? copy->GetComponent<LineRenderer>() : nullptr;
    }
    GameObject* child = GameObject::Create("LineRender", parent->gameObject()->scene());
    child->transform()->SetParent(parent, false);
    auto* line = child->AddComponent<LineRenderer>();
    if (material) line->SetMaterial(material);
    // An empty curve leaves the new renderer's default width untouched.
    if (!widthCurve.empty()) line->SetWidthCurve(widthCurve);
    return line;
}

}  // namespace VTGameplay::line_detail
