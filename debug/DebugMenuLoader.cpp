/*
 * Creates the debug menu from a scene component unless the current world already holds one, so a
 * second loader adds neither a menu nor a project page.
 */
#include "debug/DebugMenuLoader.h"

#include "debug/DebugMenuCreatorTool.h"
#include "debug/ProjectDebugPageCreator.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace VTDebug::DebugMenu {

void DebugMenuLoader::Awake() {
    engine::World* world = engine::World::Current();
    if (world && world->FindObjectOfType<VostelDebugMenu>(true)) return;
    VostelDebugMenu* menu = DebugMenuCreatorTool::CreateDebugMenu();
    // The page creator goes on the menu's own object.
    if (m_addProjectPage) menu->gameObject()->AddComponent<ProjectDebugPageCreator>();
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DebugMenuLoader)
