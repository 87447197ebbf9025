/*
 * Builds a debug page in one pass. Config looks up the title, scroll view and grid, lets the
 * virtual Add steps fill the configuration lists, then turns each list into widgets under the
 * grid. The grid and scroll setters work on what Config found, so they have no effect before it
 * has run.
 */
#include "debug/VostelDebugPage.h"

#include "debug/DebugMenuCreatorTool.h"
#include "debug/VostelDebugButton.h"
#include "debug/VostelDebugInputField.h"
#include "debug/VostelDebugObjectText.h"
#include "debug/VostelDebugText.h"
#include "debug/VostelDebugToggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace VTDebug::DebugMenu {

void VostelDebugPage::Config(const std::string& title) {
    if (Transform* t = transform()->Find(TITLE_NAME))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->SetText(title);
    m_scrollView = gameObject()->GetComponentInChildren<ScrollRect>(true);
    m_grid = gameObject()->GetComponentInChildren<GridLayoutGroup>(true);

    // The lists must be full before the loops below, which read them once. They are not emptied
    // here, so a second Config would create the widgets again.
    AddFunctionButtonsToList();
    AddFunctionTogglesToList();
    AddInputFieldsToList();
    AddTextStringsToList();

    // Needs m_grid from above. Widgets are grouped by kind in the order of these loops, so a text
    // always follows every button, whichever Add step pushed it first.
    RectTransform* parent = WidgetParent();
    for (const DebugButtonConfig& c : m_debugButtons) DebugMenuCreatorTool::CreateDebugButton(parent, c);
    for (const DebugToggleConfig& c : m_debugToggles)
        m_toggleInstances.push_back(DebugMenuCreatorTool::CreateDebugToggle(parent, c));
    for (const DebugInputFieldConfig& c : m_inputFields) DebugMenuCreatorTool::CreateDebugInputField(parent, c);
    for (const DebugTextConfig& c : m_debugText) DebugMenuCreatorTool::CreateDebugText(parent, c);
    for (const DebugTextObjectConfig& c : m_debugTextObject) DebugMenuCreatorTool::CreateDebugObjectText(parent, c);

    gameObject()->SetName(title);
    // An override finds the widgets created and the object renamed, but isInitialized() is still
    // false while it runs.
    CleanUp();
    m_isInitialized = true;
}

// An override that leaves out the base call drops these lines from its page.
void VostelDebugPage::AddTextStringsToList() {
    m_debugText.push_back({"Version:" + Application::version(), Color::black(), 14, TextAnchor::MiddleCenter});
    m_debugText.push_back({"Editor Version: " + Application::version(), Color::black(), 14, TextAnchor::MiddleCenter});
}

RectTransform* VostelDebugPage::WidgetParent() const {
    if (GridLayoutGroup* g = m_grid.get()) return g->gameObject()->GetComponent<RectTransform>();
    return gameObject()->GetComponent<RectTransform>();
}

// Sets the width of the grid's cells and keeps their height: with cells of 100 by 40, passing 300
// gives 300 by 40.
void VostelDebugPage::SetGridXPosition(float x) {
    if (GridLayoutGroup* g = m_grid.get()) g->SetCellSize({x, g->cellSize().y});
}

void VostelDebugPage::SetGridYPosition(float y) {
    if (GridLayoutGroup* g = m_grid.get()) g->SetCellSize({g->cellSize().x, y});
}

// Takes the page's width at the moment of the call, so a page resized later needs another call.
void VostelDebugPage::SetAutomaticallyGridXSize() {
    if (!m_grid) return;
    SetGridXPosition(gameObject()->GetComponent<RectTransform>()->rect().width);
}

void VostelDebugPage::SetGridStartCornerType(GridLayoutGroup::Corner corner) {
    if (GridLayoutGroup* g = m_grid.get()) g->SetStartCorner(corner);
}

void VostelDebugPage::SetGridChildAlignmentType(TextAnchor anchor) {
    if (GridLayoutGroup* g = m_grid.get()) g->SetChildAlignment(anchor);
}

void VostelDebugPage::SetElasticScrollViewType(ScrollRect::MovementType type) {
    if (ScrollRect* s = m_scrollView.get()) s->SetMovementType(type);
}

void VostelDebugPage::SetElasticScrollView(float elasticity) {
    if (ScrollRect* s = m_scrollView.get()) s->SetElasticity(elasticity);
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::VostelDebugPage)
