/*
 * Chooses the canvas for popups and shows the information popup from the delegate's template.
 * Initialise comes first: it stores the delegate, without which ShowInfoPopUp does nothing.
 */
#include "services/CoreUI.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UI.h"
#include "services/PopUpInfo.h"

namespace VTCore {

void CoreUI::Initialise(CoreUIInterface* del) {
    m_delegate = del;
    engine::Canvas* canvas = del ? del->GetCanvas() : nullptr;
    if (!canvas) {
        canvas = engine::UI::CreateCanvas("CoreCanvas", CANVAS_SORTING_ORDER);
        // Popups are authored for a portrait phone screen and scale with the real one.
        if (auto* scaler = canvas->GetComponent<engine::CanvasScaler>()) {
            scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler->SetReferenceResolution(REFERENCE_RESOLUTION);
            scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
        }
        // Only a canvas made here is moved; one supplied by the delegate stays in its own scene.
        if (engine::World* w = engine::World::Current()) w->MoveToPersistentScene(canvas->gameObject());
    }
    m_canvas = canvas;
}

void CoreUI::ShowInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    CoreUIInterface* del = m_delegate.get();
    if (!del) return;
    // ShowPopup may give null, for instance without a template, so the body text is set only on a
    // popup that opened.
    if (UI::PopUpInfo* popup =
            UI::PopUpBase::ShowPopup<UI::PopUpInfo>(del->GetInfoPopUpTemplate(), std::move(closedCallback)))
        popup->Init(overrideBodyText);
}

}  // namespace VTCore
