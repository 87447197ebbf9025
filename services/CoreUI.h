#pragma once
// The core UI: a canvas drawn above the game's own, on which popups open, and the information popup.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "services/CoreUIInterface.h"

namespace VTCore {

class CoreUI {
public:
    // Sorting order of the canvas the core UI makes for itself: above the game's screens.
    static constexpr int CANVAS_SORTING_ORDER = 100;
    // Reference resolution of that canvas, pixels (portrait phone).
    static constexpr engine::Vector2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

    // Takes the delegate's canvas, or makes "CoreCanvas" (surviving scene changes) when it has none.
    void Initialise(CoreUIInterface* del);

    engine::Canvas* GetCanvas() const { return m_canvas.get(); }
    CoreUIInterface* GetDelegate() const { return m_delegate.get(); }
    // Shows the delegate's information popup with an optional body text; nothing without a
    // delegate or template.
    void ShowInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText);

private:
    engine::Ref<CoreUIInterface> m_delegate;  // the scene's settings; may be absent
    engine::Ref<engine::Canvas> m_canvas;     // where popups open
};

}  // namespace VTCore
