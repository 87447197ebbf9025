#pragma once
// What a page asks of one input field: its starting text, what may be typed, and what happens after.
#include <functional>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

struct DebugInputFieldConfig {
    std::string m_defaultText;                                                                  // the starting text
    engine::InputField::ContentType m_contentType = engine::InputField::ContentType::Standard;  // allowed characters
    std::function<void(const std::string&)> m_onEndEdit;  // run with the text when editing ends
};

}  // namespace VTDebug::DebugMenu
