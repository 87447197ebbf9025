#pragma once
// A page of the debug menu: a title and a vertical scrolling list of buttons, toggles, input fields
// and texts. Derived pages fill the lists in the Add... steps; Config builds them on screen.
#include <string>
#include <vector>

#include "debug/DebugButtonConfig.h"
#include "debug/DebugInputFieldConfig.h"
#include "debug/DebugTextConfig.h"
#include "debug/DebugTextObjectConfig.h"
#include "debug/DebugToggleConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace VTDebug::DebugMenu {

class VostelDebugToggle;

class VostelDebugPage : public engine::Behaviour {
public:
    static constexpr const char* TITLE_NAME = "TitleTextObject";
    static constexpr const char* FPSObject = "FPSTitle";

    // Titles the page, gathers its lists, creates the widgets and renames the object to `title`.
    virtual void Config(const std::string& title);
    virtual void CleanUp() {}
    virtual void AddFunctionButtonsToList() {}
    virtual void AddFunctionTogglesToList() {}
    // The base adds the two version lines.
    virtual void AddTextStringsToList();
    virtual void AddInputFieldsToList() {}

    // Grid and scroll helpers; each does nothing while the page has no grid or scroll view.
    void SetGridXPosition(float x);
    void SetGridYPosition(float y);
    void SetAutomaticallyGridXSize();
    void SetGridStartCornerType(engine::GridLayoutGroup::Corner corner);
    void SetGridChildAlignmentType(engine::TextAnchor anchor);
    void SetElasticScrollViewType(engine::ScrollRect::MovementType type);
    void SetElasticScrollView(float elasticity);

    engine::ScrollRect* scrollView() const { return m_scrollView.get(); }
    engine::GridLayoutGroup* grid() const { return m_grid.get(); }
    const std::vector<VostelDebugToggle*>& toggleInstances() const { return m_toggleInstances; }
    bool isInitialized() const { return m_isInitialized; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_scrollView", m_scrollView);
        v.Field("m_grid", m_grid);
        v.Field("m_isInitialized", m_isInitialized);
    }

protected:
    // The rectangle the widgets are created under: the grid, or else the page itself.
    engine::RectTransform* WidgetParent() const;

    engine::Ref<engine::ScrollRect> m_scrollView;          // the page's scroll view
    engine::Ref<engine::GridLayoutGroup> m_grid;           // lays the widgets out in one column
    std::vector<DebugButtonConfig> m_debugButtons;         // buttons to create, in order
    std::vector<DebugToggleConfig> m_debugToggles;         // toggles to create, in order
    std::vector<DebugTextConfig> m_debugText;              // texts to create, in order
    std::vector<DebugTextObjectConfig> m_debugTextObject;  // object texts to create, in order
    std::vector<DebugInputFieldConfig> m_inputFields;      // input fields to create, in order
    std::vector<VostelDebugToggle*> m_toggleInstances;     // the created toggles (they live on this page)
    bool m_isInitialized = false;                          // Config has run
};

}  // namespace VTDebug::DebugMenu
