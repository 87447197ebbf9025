#pragma once
// What a page asks of one line of text in its list.
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextAnchor.h"

namespace VTDebug::DebugMenu {

struct DebugTextConfig {
    std::string m_textString;                                           // the text (rich text allowed)
    engine::Color m_colour = engine::Color::black();                    // text colour
    int m_fontSize = 14;                                                // largest size the best fit may use
    engine::TextAnchor m_alignment = engine::TextAnchor::MiddleCenter;  // anchor in its cell
};

}  // namespace VTDebug::DebugMenu
