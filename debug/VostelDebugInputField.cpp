/*
 * Sets up an input field from a configuration and passes the finished text to the configured
 * action, if there is one.
 */
#include "debug/VostelDebugInputField.h"

#include "engine/core/Reflect.h"
#include "engine/ui/InputField.h"

namespace VTDebug::DebugMenu {

void VostelDebugInputField::Config(engine::InputField* field, const DebugInputFieldConfig& config) {
    m_inputField = field;
    m_config = config;
    if (!field) return;
    field->SetContentType(config.m_contentType);
    // The starting text is not an edit by the user, so it is set without notifying listeners.
    field->SetTextWithoutNotify(config.m_defaultText);
    field->onEndEdit().AddListener(engine::Delegate<std::string>(this, &VostelDebugInputField::OnEndEdit));
}

void VostelDebugInputField::OnEndEdit(std::string text) {
    if (m_config.m_onEndEdit) m_config.m_onEndEdit(text);
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::VostelDebugInputField)
