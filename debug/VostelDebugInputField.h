#pragma once
// One input field of a debug page; the end of an edit runs the configured action with the text.
#include "debug/DebugInputFieldConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class VostelDebugInputField : public engine::Behaviour {
public:
    void Config(engine::InputField* field, const DebugInputFieldConfig& config);
    engine::InputField* inputField() const { return m_inputField.get(); }
    const DebugInputFieldConfig& config() const { return m_config; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_inputField", m_inputField);
    }

private:
    void OnEndEdit(std::string text);

    engine::Ref<engine::InputField> m_inputField;  // where the developer types
    DebugInputFieldConfig m_config;                // starting text, content type, action
};

}  // namespace VTDebug::DebugMenu
