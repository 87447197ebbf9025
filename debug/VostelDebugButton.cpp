/*
 * Ties a label, a clickable button and an image to one configuration. Config keeps its own copy of
 * it and routes clicks through OnClick, which runs the stored action. Each part may be null and is
 * then skipped.
 */
#include "debug/VostelDebugButton.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

void VostelDebugButton::Config(engine::Text* text, engine::Button* button, engine::Image* image,
                               const DebugButtonConfig& config) {
    m_text = text;
    m_button = button;
    m_image = image;
    m_config = config;
    if (button) button->onClick().AddListener(engine::Delegate<>(this, &VostelDebugButton::OnClick));
    if (text) {
        text->SetText(config.m_buttonDesc);
        text->SetAlignment(config.m_alignment);
        text->SetColor(config.m_textColour);
    }
    if (image) image->SetColor(config.m_buttonColour);
}

void VostelDebugButton::OnClick() {
    // A configuration may come without an action; pressing such a button does nothing.
    if (m_config.m_callBack) m_config.m_callBack();
}

void VostelDebugButton::SetButtonText(const std::string& text) {
    if (engine::Text* t = m_text.get()) t->SetText(text);
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::VostelDebugButton)
