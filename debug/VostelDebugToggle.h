#pragma once
// One on/off switch of a debug page: a button whose image shows the state in its on or off colour.
#include "debug/DebugToggleConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class VostelDebugToggle : public engine::Behaviour {
public:
    void Config(engine::Text* text, engine::Button* button, engine::Image* image, const DebugToggleConfig& config);
    // Stores the state, recolours, and runs the action with (label, state, saveToDisk).
    void SetToggle(bool isOn, bool saveToDisk);
    void SetToggleText(const std::string& text);

    bool isOn() const { return m_config.m_isOn; }
    engine::Text* text() const { return m_text.get(); }
    engine::Button* button() const { return m_button.get(); }
    engine::Image* image() const { return m_image.get(); }
    const DebugToggleConfig& config() const { return m_config; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_text", m_text);
        v.Field("m_button", m_button);
        v.Field("m_image", m_image);
    }

private:
    void OnClick();
    void Paint();

    engine::Ref<engine::Text> m_text;      // the label
    engine::Ref<engine::Button> m_button;  // what the pointer presses
    engine::Ref<engine::Image> m_image;    // shows the state by its colour
    DebugToggleConfig m_config;            // label, action, colours and the current state
};

}  // namespace VTDebug::DebugMenu
