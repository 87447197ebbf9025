#pragma once
// Draws a straight line from the initial to the end value of every position movement on its
// object, once, on first activation, so the paths can be seen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class PatternDrawer : public VTCore::Utils::BaseBehaviour {
public:
    void Start() override;

    void SetLineTemplate(engine::GameObject* lineTemplate) { m_lineRenderTemplate = lineTemplate; }
    void SetLineMaterial(std::shared_ptr<engine::Material> material) { m_lineMat = std::move(material); }
    void SetLineCurve(std::vector<engine::LineRenderer::WidthKey> keys) { m_lineCurve = std::move(keys); }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_lineRenderTemplate", m_lineRenderTemplate);
        v.Field("m_lineMaterialName", m_lineMaterialName);
        v.Field("m_lineMaterialColour", m_lineMaterialColour);
        v.Field("m_lineCurve", m_lineCurve);
    }

private:
    engine::Ref<engine::GameObject> m_lineRenderTemplate;         // object with a line renderer to copy, or none
    std::shared_ptr<engine::Material> m_lineMat;                  // material of a line made here (set in code)
    std::string m_lineMaterialName;                               // or a shared material by name ("" = none)
    engine::Color m_lineMaterialColour = engine::Color::white();  // colour of that shared material
    std::vector<engine::LineRenderer::WidthKey> m_lineCurve;      // width curve of a line made here
};

}  // namespace VTGameplay
