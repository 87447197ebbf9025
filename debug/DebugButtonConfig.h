#pragma once
// What a page asks of one debug button: its label, action and colours.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextAnchor.h"

namespace VTDebug::DebugMenu {

struct DebugButtonConfig {
    std::string m_buttonDesc;                                           // the label
    std::function<void()> m_callBack;                                   // run on click (may be empty)
    engine::Color m_buttonColour = engine::Color::white();              // the button image
    engine::Color m_textColour = engine::Color::black();                // the label
    engine::TextAnchor m_alignment = engine::TextAnchor::MiddleCenter;  // the label's anchor
};

}  // namespace VTDebug::DebugMenu
