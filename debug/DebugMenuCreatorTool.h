#pragma once
// Builds the whole debug menu in code: the overlay canvas, the panel with its paging buttons and
// frame-time readout, the corner button, page objects and every widget. Only the built-in
// "Arial.ttf" font is needed.
#include <string>

#include "debug/DebugButtonConfig.h"
#include "debug/DebugInputFieldConfig.h"
#include "debug/DebugTextConfig.h"
#include "debug/DebugTextObjectConfig.h"
#include "debug/DebugToggleConfig.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace VTDebug::DebugMenu {

class VostelDebugButton;
class VostelDebugInputField;
class VostelDebugMenu;
class VostelDebugObjectText;
class VostelDebugText;
class VostelDebugToggle;

class DebugMenuCreatorTool {
public:
    // The "DebugMenu" root with its canvas, menu and standard page creator; the menu is initialised.
    static VostelDebugMenu* CreateDebugMenu();
    // A stretched "VostelDebugPage" object with its title, scroll view and grid.
    static engine::GameObject* CreateDebugPage(engine::RectTransform* parent);

    static VostelDebugText* CreateDebugText(engine::RectTransform* parent, const DebugTextConfig& config = {});
    static VostelDebugObjectText* CreateDebugObjectText(engine::RectTransform* parent,
                                                        const DebugTextObjectConfig& config = {});
    static VostelDebugButton* CreateDebugButton(engine::RectTransform* parent, const DebugButtonConfig& config = {});
    static VostelDebugToggle* CreateDebugToggle(engine::RectTransform* parent, const DebugToggleConfig& config = {});
    static VostelDebugInputField* CreateDebugInputField(engine::RectTransform* parent,
                                                        const DebugInputFieldConfig& config = {});

    // Every text the tool makes: best fit from 5 to `maxSize`, centred, not a raycast target.
    static engine::Text* AddText(engine::GameObject* go, const std::string& text, engine::Color colour, int maxSize);
    // A child named `name` stretched over `parent`, holding such a text.
    static engine::Text* CreateFillText(engine::RectTransform* parent, const std::string& name, const std::string& text,
                                        engine::Color colour, int maxSize);
    // Size delta, anchors, anchored position and pivot in one call.
    static void SetRect(engine::RectTransform* rt, engine::Vector2 sizeDelta, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, engine::Vector2 anchoredPosition, engine::Vector2 pivot);
    static void Stretch(engine::RectTransform* rt);
};

}  // namespace VTDebug::DebugMenu
