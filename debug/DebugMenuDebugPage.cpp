/*
 * Fills one debug page with buttons and a colour field that act on state outside the page. The two
 * Add methods only queue entries; several of their lambdas capture this, so the page must outlive
 * the widgets that hold them. CleanUp looks up the built widget that ToggleButtonVisible relabels.
 * The camera actions all go through SetCameraBackground.
 */
#include "debug/DebugMenuDebugPage.h"

#include <stdexcept>

#include "debug/VostelDebugButton.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "services/CoreAccess.h"
#include "services/Virovevi.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {

// With no main camera the request is dropped.
void SetCameraBackground(Color c) {
    if (Camera* cam = Camera::main()) cam->SetBackgroundColor(c);
}

}  // namespace

void DebugMenuDebugPage::AddFunctionButtonsToList() {
    const Color w = Color::white(), k = Color::black();
    // This entry has to stay first, because CleanUp finds its widget as child 0 of the grid.
    m_debugButtons.push_back({"Button is visible", [this] { ToggleButtonVisible(); }, w, k});
    m_debugButtons.push_back({"Toggle All UI", [this] { ToggleAllUI(); }, w, k});
    m_debugButtons.push_back({"Camera Back Red", [] { SetCameraBackground(Color::red()); }, k, Color::red()});
    m_debugButtons.push_back({"Camera Back Green", [] { SetCameraBackground(Color::green()); }, k, Color::green()});
    m_debugButtons.push_back({"Camera Back Blue", [] { SetCameraBackground(Color::blue()); }, k, Color::blue()});
    m_debugButtons.push_back({"Force Crash", [] { ForceCrash(); }, Color::red(), k});
}

void DebugMenuDebugPage::AddInputFieldsToList() {
    m_inputFields.push_back({"Camera Custom Colour", InputField::ContentType::Standard,
                             [this](const std::string& text) { SetCameraCustomColour(text); }});
}

// Useful only once the widgets stand in the grid. While the pointer is still null,
// ToggleButtonVisible flips the flag but relabels nothing.
void DebugMenuDebugPage::CleanUp() {
    if (RectTransform* grid = WidgetParent(); grid && grid->transform()->childCount() > 0)
        m_buttonVisibleButton = grid->transform()->GetChild(0)->gameObject()->GetComponent<VostelDebugButton>();
}

void DebugMenuDebugPage::ToggleButtonVisible() {
    s_buttonVisible = !s_buttonVisible;
    if (m_buttonVisibleButton)
        m_buttonVisibleButton->SetButtonText(s_buttonVisible ? "Button visible" : "Button invisible");
}

void DebugMenuDebugPage::ToggleAllUI() {
    VTCore::Virovevi* services = VTCore::Virovevi::Instance();
    Canvas* canvas = services->HasCore() ? services->Core()->GetCanvas() : nullptr;
    if (!canvas) return;
    auto* group = canvas->gameObject()->GetComponent<CanvasGroup>();
    if (!group) group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // Only an alpha of exactly 1 counts as shown: 1 becomes 0, while 0 or a partial 0.5 becomes 1.
    // The canvas object itself stays active.
    group->SetAlpha(group->alpha() == 1.0f ? 0.0f : 1.0f);
}

void DebugMenuDebugPage::SetCameraCustomColour(const std::string& text) {
    Color c;
    // Text that does not parse leaves the background as it is.
    if (Color::TryParseHtml(text.c_str(), c)) SetCameraBackground(c);
}

void DebugMenuDebugPage::ForceCrash() {
    // A real abort would take the developer's session with it; the exception line is what crash
    // reporting listens for.
    Debug::LogException(std::runtime_error("Force Crash: a test exception from the debug menu"));
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DebugMenuDebugPage)
