/*
 * Defines the static event objects that the header declares, so the whole program shares one
 * instance of each.
 */
#include "services/CoreEvents.h"

namespace VTCore {

engine::Event<UI::PopUpBase*> CoreEvents::PopupShown;
engine::Event<UI::PopUpBase*> CoreEvents::PopupClosed;
engine::Event<> CoreEvents::SystemBackPressed;
engine::Event<bool> CoreEvents::HighPriorityApplicationPause;
engine::Event<> CoreEvents::HighPriorityApplicationQuit;
engine::Event<> CoreEvents::NewPlayRecorded;

}  // namespace VTCore
