#pragma once
// Events of the core services that kit code listens to.
#include "engine/core/Event.h"

namespace VTCore {
namespace UI {
class PopUpBase;
}

class CoreEvents {
public:
    // A popup was parented to the core canvas and is about to initialise / its object went away.
    static engine::Event<UI::PopUpBase*> PopupShown;
    static engine::Event<UI::PopUpBase*> PopupClosed;
    // The device back key (Escape on desktop).
    static engine::Event<> SystemBackPressed;
    // Raised by the start-up component before anything else reacts to a pause/resume or the quit,
    // and before the save store is written.
    static engine::Event<bool> HighPriorityApplicationPause;
    static engine::Event<> HighPriorityApplicationQuit;
    // Use statistics recorded a play.
    static engine::Event<> NewPlayRecorded;
};

}  // namespace VTCore
