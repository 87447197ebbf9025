#pragma once
// A text in a debug page whose rectangle the page may place itself (the tree pages indent with it).
#include "debug/DebugTextObjectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class VostelDebugObjectText : public engine::Behaviour {
public:
    void Config(engine::Text* text, const DebugTextObjectConfig& config);
    void SetText(const std::string& text);
    engine::Text* text() const { return m_text.get(); }
    // The text's own rectangle.
    engine::RectTransform* GetTextRect() const;
    const DebugTextObjectConfig& config() const { return m_config; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_text", m_text);
    }

private:
    engine::Ref<engine::Text> m_text;  // the shown text
    DebugTextObjectConfig m_config;    // what it was configured with
};

}  // namespace VTDebug::DebugMenu
