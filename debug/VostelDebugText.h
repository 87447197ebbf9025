#pragma once
// One line of text in a debug page's list.
#include "debug/DebugTextConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class VostelDebugText : public engine::Behaviour {
public:
    void Config(engine::Text* text, const DebugTextConfig& config);
    void SetText(const std::string& text);
    engine::Text* text() const { return m_text.get(); }
    const DebugTextConfig& config() const { return m_config; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_text", m_text);
    }

private:
    engine::Ref<engine::Text> m_text;  // the shown text
    DebugTextConfig m_config;          // what it was configured with
};

}  // namespace VTDebug::DebugMenu
