/*
 * Does its work once, in Start, and quietly does nothing when no VostelDebugMenu sits on the same
 * object.
 */
#include "debug/ProjectDebugPageCreator.h"

#include "debug/ProjectDebugPage.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"

void ProjectDebugPageCreator::Start() {
    if (auto* menu = GetComponent<VTDebug::DebugMenu::VostelDebugMenu>())
        menu->AddPage<ProjectDebugPage>(engine::Application::productName());
}

ENGINE_REGISTER_COMPONENT(ProjectDebugPageCreator)
