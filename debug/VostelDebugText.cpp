#include "debug/VostelDebugText.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

void VostelDebugText::Config(engine::Text* text, const DebugTextConfig& config) {
    m_text = text;
    m_config = config;
    if (!text) return;
    text->SetText(config.m_textString);
    text->SetColor(config.m_colour);
    // Texts are best-fit, so the configured size is the largest they may grow to.
    text->SetFontSize(config.m_fontSize);
    text->SetResizeTextMaxSize(config.m_fontSize);
    text->SetAlignment(config.m_alignment);
}

void VostelDebugText::SetText(const std::string& text) {
    if (engine::Text* t = m_text.get()) t->SetText(text);
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::VostelDebugText)
