#pragma once
// The scene's settings for the core UI: its canvas and the templates of its popups.
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "services/BaseBehaviour.h"

namespace engine {
class GameObject;
}

namespace VTCore {

class CoreUIInterface : public Utils::BaseBehaviour {
public:
    engine::Canvas* GetCanvas() const { return m_canvas.get(); }
    engine::GameObject* GetInfoPopUpTemplate() const { return m_infoPopUpTemplate.get(); }
    engine::GameObject* GetForceConnectionPopUpTemplate() const { return m_forceConnectionPopUpTemplate.get(); }
    void SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }
    void SetInfoPopUpTemplate(engine::GameObject* t) { m_infoPopUpTemplate = t; }
    void SetForceConnectionPopUpTemplate(engine::GameObject* t) { m_forceConnectionPopUpTemplate = t; }

    template <class V>
    void Reflect(V& v) {
        Utils::BaseBehaviour::Reflect(v);
        v.Field("m_canvas", m_canvas);
        v.Field("m_infoPopUpTemplate", m_infoPopUpTemplate);
        v.Field("m_forceConnectionPopUpTemplate", m_forceConnectionPopUpTemplate);
    }

private:
    engine::Ref<engine::Canvas> m_canvas;                            // the core canvas; none: the core UI makes one
    engine::Ref<engine::GameObject> m_infoPopUpTemplate;             // template of the information popup
    engine::Ref<engine::GameObject> m_forceConnectionPopUpTemplate;  // template of the "go online" popup
};

}  // namespace VTCore
