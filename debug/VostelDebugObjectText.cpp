/*
 * Copies a text configuration onto a UI text and remembers both. The text is held through a Ref
 * that is checked at each use, so SetText does nothing and GetTextRect gives null when there is no
 * text.
 */
#include "debug/VostelDebugObjectText.h"

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

void VostelDebugObjectText::Config(engine::Text* text, const DebugTextObjectConfig& config) {
    m_text = text;
    m_config = config;
    if (!text) return;
    text->SetText(config.m_textString);
    text->SetColor(config.m_colour);
    text->SetFontSize(config.m_fontSize);
    // The maximum follows the font size, so a best-fit text cannot grow past the configured size.
    text->SetResizeTextMaxSize(config.m_fontSize);
    text->SetAlignment(config.m_alignment);
}

void VostelDebugObjectText::SetText(const std::string& text) {
    if (engine::Text* t = m_text.get()) t->SetText(text);
}

engine::RectTransform* VostelDebugObjectText::GetTextRect() const {
    engine::Text* t = m_text.get();
    return t ? t->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::VostelDebugObjectText)
