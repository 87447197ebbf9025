/*
 * Keeps a switch's state inside its own copy of the configuration and shows it as a colour. A
 * click flips the state through SetToggle, which repaints and then runs the action, whereas Config
 * only paints the starting state.
 */
#include "debug/VostelDebugToggle.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

void VostelDebugToggle::Config(engine::Text* text, engine::Button* button, engine::Image* image,
                               const DebugToggleConfig& config) {
    m_text = text;
    m_button = button;
    m_image = image;
    m_config = config;
    if (button) button->onClick().AddListener(engine::Delegate<>(this, &VostelDebugToggle::OnClick));
    if (text) {
        text->SetText(config.m_toggleDesc);
        text->SetColor(config.m_textColour);
    }
    Paint();
}

void VostelDebugToggle::OnClick() { SetToggle(!m_config.m_isOn, true); }

void VostelDebugToggle::SetToggle(bool isOn, bool saveToDisk) {
    // The state is stored before the action runs, so an action that reads isOn() sees the new
    // value. Setting the same state again still runs it.
    m_config.m_isOn = isOn;
    Paint();
    if (m_config.m_callBack) m_config.m_callBack(m_config.m_toggleDesc, isOn, saveToDisk);
}

void VostelDebugToggle::Paint() {
    if (engine::Image* image = m_image.get())
        image->SetColor(m_config.m_isOn ? m_config.m_toggleOnColor : m_config.m_toggleOffColor);
}

// Changes the visible label only; the action keeps receiving the configured m_toggleDesc.
void VostelDebugToggle::SetToggleText(const std::string& text) {
    if (engine::Text* t = m_text.get()) t->SetText(text);
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::VostelDebugToggle)
