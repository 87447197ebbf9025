#pragma once
// What a page asks of one debug toggle: label, action and the colours of both states.
#include <functional>
#include <string>

#include "engine/core/Color.h"

namespace VTDebug::DebugMenu {

struct DebugToggleConfig {
    std::string m_toggleDesc;                                        // the label
    std::function<void(const std::string&, bool, bool)> m_callBack;  // (label, new state, save to disk)
    engine::Color m_toggleOnColor = engine::Color::green();          // image colour while on
    engine::Color m_toggleOffColor = engine::Color::red();           // image colour while off
    engine::Color m_textColour = engine::Color::black();             // the label
    bool m_isOn = false;                                             // the starting state
};

}  // namespace VTDebug::DebugMenu
