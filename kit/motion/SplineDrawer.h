#pragma once
// Draws a spline as a polyline with a line renderer, sampled evenly in its parameter.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "kit/motion/Spline.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class SplineDrawer : public VTCore::Utils::BaseBehaviour {
public:
    void Start() override;
    void FixedUpdate() override;

    engine::LineRenderer* LineRender() const { return m_lr.get(); }
    void SetSpline(Spline* spline) { m_spline = spline; }
    void SetAccuracy(float accuracy) { m_accuracy = accuracy; }
    void SetUpdateInRealtime(bool v) { m_updateInRealtime = v; }
    void SetLineTemplate(engine::GameObject* lineTemplate) { m_lineRenderTemplate = lineTemplate; }
    void SetLineMaterial(std::shared_ptr<engine::Material> material) { m_lineMat = std::move(material); }
    void SetLineCurve(std::vector<engine::LineRenderer::WidthKey> keys) { m_lineCurve = std::move(keys); }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_updateInRealtime", m_updateInRealtime);
        v.Field("m_spline", m_spline);
        v.Field("m_lineRenderTemplate", m_lineRenderTemplate);
        v.Field("m_lineMaterialName", m_lineMaterialName);
        v.Field("m_lineMaterialColour", m_lineMaterialColour);
        v.Field("m_lineCurve", m_lineCurve);
        v.Field("m_accuracy", m_accuracy);
    }

private:
    void FillPoints();

    bool m_updateInRealtime = false;                              // refill every physics step
    engine::Ref<Spline> m_spline;                                 // the spline drawn
    engine::Ref<engine::GameObject> m_lineRenderTemplate;         // object with a line renderer to copy, or none
    std::shared_ptr<engine::Material> m_lineMat;                  // material of a line made here (set in code)
    std::string m_lineMaterialName;                               // or a shared material by name ("" = none)
    engine::Color m_lineMaterialColour = engine::Color::white();  // colour of that shared material
    std::vector<engine::LineRenderer::WidthKey> m_lineCurve;      // width curve of a line made here (empty = default)
    float m_accuracy = 100.0f;                                    // samples per unit of parameter; floor + 1 in all
    engine::Ref<engine::LineRenderer> m_lr;                       // the line renderer in use
};

}  // namespace VTGameplay
