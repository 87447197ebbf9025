#pragma once
// Placed in a scene: builds the debug menu (once per run; it survives scene changes) and, when
// asked, the game's own page.
#include "engine/core/Behaviour.h"

namespace VTDebug::DebugMenu {

class DebugMenuLoader : public engine::Behaviour {
public:
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_addProjectPage", m_addProjectPage);
    }

private:
    bool m_addProjectPage = true;  // add the page titled with the product name
};

}  // namespace VTDebug::DebugMenu
