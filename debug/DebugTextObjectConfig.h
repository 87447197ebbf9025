#pragma once
// What a page asks of one free-sized text object (a text whose rectangle the page may move).
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextAnchor.h"

namespace VTDebug::DebugMenu {

struct DebugTextObjectConfig {
    std::string m_textString;                                           // the text (rich text allowed)
    engine::Color m_colour = engine::Color::black();                    // text colour
    int m_fontSize = 14;                                                // largest size the best fit may use
    engine::TextAnchor m_alignment = engine::TextAnchor::MiddleCenter;  // anchor in its rectangle
};

}  // namespace VTDebug::DebugMenu
