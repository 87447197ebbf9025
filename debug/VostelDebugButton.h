#pragma once
// One button of a debug page: a coloured image with a label that runs its configured action.
#include "debug/DebugButtonConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class VostelDebugButton : public engine::Behaviour {
public:
    // Remembers the parts and the config, wires the click and paints label and image.
    void Config(engine::Text* text, engine::Button* button, engine::Image* image, const DebugButtonConfig& config);
    void SetButtonText(const std::string& text);

    engine::Text* text() const { return m_text.get(); }
    engine::Button* button() const { return m_button.get(); }
    engine::Image* image() const { return m_image.get(); }
    const DebugButtonConfig& config() const { return m_config; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_text", m_text);
        v.Field("m_button", m_button);
        v.Field("m_image", m_image);
    }

private:
    void OnClick();

    engine::Ref<engine::Text> m_text;      // the label
    engine::Ref<engine::Button> m_button;  // what the pointer presses
    engine::Ref<engine::Image> m_image;    // the button's background
    DebugButtonConfig m_config;            // label, action and colours
};

}  // namespace VTDebug::DebugMenu
