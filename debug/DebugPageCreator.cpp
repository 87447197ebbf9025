/*
 * Registers the built-in pages with the menu component found on the same object. The calls run in
 * the order written, and AllPagesAdded closes the sequence, so a new page belongs before it.
 */
#include "debug/DebugPageCreator.h"

#include "debug/DebugLoggerDebugPage.h"
#include "debug/DebugMenuDebugPage.h"
#include "debug/DebuggerSettingsDebugPage.h"
#include "debug/DeviceInfoDebugPage.h"
#include "debug/GraphicsDebugPage.h"
#include "debug/InspectorDebugPage.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Reflect.h"

namespace VTDebug::DebugMenu {

void DebugPageCreator::Start() {
    auto* menu = GetComponent<VostelDebugMenu>();
    // On an object without a menu this does nothing.
    if (!menu) return;
    menu->AddPage<VostelDebugPage>("Core");
    menu->AddPage<DebugMenuDebugPage>("Debug Menu");
    menu->AddPage<DebuggerSettingsDebugPage>("Debugger Settings");
    menu->AddPage<DebugLoggerDebugPage>("Logger");
    menu->AddPage<GraphicsDebugPage>("Graphics");
    menu->AddPage<DeviceInfoDebugPage>("Device Info");
    menu->AddPage<InspectorDebugPage>("Inspector");
    menu->AllPagesAdded();
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DebugPageCreator)
