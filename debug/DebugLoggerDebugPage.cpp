/*
 * Replaces a debug page's usual content with a log viewer. Config removes the button grid and
 * builds the panel, scroll areas, scrollbar and options row, then finds or adds the DebugLogger
 * and OnScreenDebugConsole on the menu's object. While the page is enabled it listens to the
 * logger's update event and refreshes its text and scrollbar. The logger holds the lines and the
 * scroll position; the page only asks it to move the window and then reads back where it is.
 */
#include "debug/DebugLoggerDebugPage.h"

#include "debug/DebugLogger.h"
#include "debug/DebugLoggerScrollButton.h"
#include "debug/DebugMenuCreatorTool.h"
#include "debug/OnScreenDebugConsole.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {

const Color kPanel{0.15f, 0.15f, 0.15f, 1};
const Color kLight{0.92f, 0.92f, 0.92f, 1};

RectTransform* Rect(const std::string& name, RectTransform* parent) {
    return UI::CreateObject(name, parent)->GetComponent<RectTransform>();
}

}  // namespace

void DebugLoggerDebugPage::Config(const std::string& title) {
    VostelDebugPage::Config(title);
    if (GridLayoutGroup* g = m_grid.get()) Object::DestroyImmediate(g->gameObject());
    m_grid = nullptr;
    BuildLoggerUI();
}

// Uses the scroll view as a template for position and size and destroys it near the end. Without a
// scroll view it builds nothing, so calling it again straight after a successful build has no
// effect.
void DebugLoggerDebugPage::BuildLoggerUI() {
    ScrollRect* scroll = m_scrollView.get();
    if (!scroll) return;
    auto* scrollRect = scroll->gameObject()->GetComponent<RectTransform>();
    auto* pageRect = GetComponent<RectTransform>();
    // Copied now because the panel, scrollbar and options row are all placed from these offsets.
    // They fit only if the scroll view is stretched over the page in the same way as the panel.
    const Vector2 scrollMin = scrollRect->offsetMin(), scrollMax = scrollRect->offsetMax();

    // The panel takes the scroll view's place, less the options row at its bottom.
    RectTransform* panel = Rect("LoggerPanel", pageRect);
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetPivot({1, 1});
    panel->SetOffsetMin({scrollMin.x, scrollMin.y + MENU_OPTIONS_HEIGHT});
    panel->SetOffsetMax(scrollMax);
    panel->gameObject()->AddComponent<Image>()->SetColor(kPanel);
    m_loggerPanel = panel->gameObject();

    RectTransform* content = Rect("ContentPanel", panel);
    DebugMenuCreatorTool::SetRect(content, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {1, 1});
    auto* layout = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({15, 15, 15, 15});
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* textRect = Rect("LoggerText", content);
    DebugMenuCreatorTool::SetRect(textRect, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = textRect->gameObject()->AddComponent<Text>();
    text->SetFont("Arial.ttf");
    text->SetFontSize(25);
    text->SetColor(kLight);
    // Anchored at the bottom, so the last line of the window sits on the panel's lower edge even
    // when there are only a few lines.
    text->SetAlignment(TextAnchor::LowerLeft);
    text->SetText("");
    text->SetRaycastTarget(false);
    m_loggerText = text;

    // Adds an invisible button over part of the panel. The image is there to receive taps; the
    // tint's alpha of 0 hides it, and pressing shows it at a faint 0.02.
    auto scrollButton = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, int direction) {
        RectTransform* rt = Rect(name, panel);
        DebugMenuCreatorTool::SetRect(rt, {0, 0}, anchorMin, anchorMax, {0, 0}, pivot);
        rt->gameObject()->AddComponent<Image>()->SetColor(Color::white());
        auto* button = rt->gameObject()->AddComponent<Button>();
        ColorBlock colors;
        colors.normalColor = {1, 1, 1, 0};
        colors.highlightedColor = {1, 1, 1, 0};
        colors.pressedColor = {1, 1, 1, 0.02f};
        colors.selectedColor = {1, 1, 1, 0};
        colors.colorMultiplier = 1;
        button->SetColors(colors);
        rt->gameObject()->AddComponent<DebugLoggerScrollButton>()->Init(this, direction);
    };
    // The two areas meet at half height, so the whole panel reacts to taps: the upper half has
    // direction -1, the lower half +1.
    scrollButton("ScrollButtonUp", {0, 0.5f}, {1, 1}, {1, 1}, -1);
    scrollButton("ScrollButtonDown", {0, 0}, {1, 0.5f}, {0, 0}, +1);

    RectTransform* bar = Rect("LoggerScrollbar", pageRect);
    bar->SetAnchors({0, 0}, {1, 1});
    bar->SetPivot({1, 1});
    bar->SetOffsetMax(scrollMax);
    bar->SetOffsetMin({0, scrollMin.y + MENU_OPTIONS_HEIGHT});
    // Has to follow the offsets, which would otherwise set the width again. With the pivot at x =
    // 1 the bar keeps its right edge and becomes 15 wide.
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 15);
    bar->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->SetDirection(Scrollbar::Direction::TopToBottom);
    // The bar only shows the position; UpdateScrollbar sets it from the logger.
    scrollbar->SetInteractable(false);
    RectTransform* sliding = Rect("SlidingArea", bar);
    DebugMenuCreatorTool::SetRect(sliding, {-20, 0}, {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f});
    RectTransform* handle = Rect("Handle", sliding);
    DebugMenuCreatorTool::SetRect(handle, {20, 0}, {0, 0}, {0.2f, 1}, {0, 0}, {0.5f, 0.5f});
    auto* handleImage = handle->gameObject()->AddComponent<Image>();
    handleImage->SetColor({0.47f, 0.68f, 1, 1});
    scrollbar->SetHandleRect(handle);
    scrollbar->SetTargetGraphic(handleImage);
    m_loggerScrollbar = scrollbar;

    RectTransform* options = Rect("OptionsMenu", pageRect);
    options->SetAnchors({0, 0}, {1, 0});
    options->SetPivot({0, 0});
    options->SetOffsetMin(scrollMin);
    // Both anchors lie on the page's bottom edge, so this top edge is the same height as the
    // panel's lower edge and the two meet without a gap.
    options->SetOffsetMax({scrollMax.x, scrollMin.y + MENU_OPTIONS_HEIGHT});
    auto* row = options->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({0, 0, 10, 0});
    row->SetSpacing(10);
    // Returns the label so that the console toggle can keep it and change its text later.
    auto option = [&](const char* name, const char* label, void (DebugLoggerDebugPage::*action)()) {
        RectTransform* rt = Rect(name, options);
        rt->gameObject()->AddComponent<Image>()->SetColor(kPanel);
        auto* button = rt->gameObject()->AddComponent<Button>();
        ColorBlock colors;
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {1, 1, 1, 0.98f};
        colors.pressedColor = {1, 1, 1, 0.95f};
        button->SetColors(colors);
        // action is captured by value, because the listener runs long after this lambda's
        // parameters are gone.
        button->onClick().AddListener(Delegate<>::FromFunctor(this, [this, action] { (this->*action)(); }));
        Text* t = DebugMenuCreatorTool::CreateFillText(rt, "Text", label, kLight, 40);
        t->SetFontSize(40);
        return t;
    };
    option("GoToTopButton", "Go To Top", &DebugLoggerDebugPage::GoToTop);
    option("GoToBottomButton", "Go To Bottom", &DebugLoggerDebugPage::GoToBottom);
    option("SaveLogs", "Save Logs", &DebugLoggerDebugPage::SaveLogsPressed);
    m_onScreenToggleText =
        option("OnScreenConsoleToggle", "Enable Console", &DebugLoggerDebugPage::ToggleOnScreenConsole);

    Object::DestroyImmediate(scroll->gameObject());
    m_scrollView = nullptr;

    // The logger and console live on the menu's object, or on the root object if there is no menu.
    // Existing components are reused, so pages under the same menu share one log.
    GameObject* menuObject = nullptr;
    if (auto* menu = GetComponentInParent<VostelDebugMenu>()) menuObject = menu->gameObject();
    if (!menuObject) menuObject = transform()->root()->gameObject();
    auto* logger = menuObject->GetComponent<DebugLogger>();
    if (!logger) logger = menuObject->AddComponent<DebugLogger>();
    auto* console = menuObject->GetComponent<OnScreenDebugConsole>();
    if (!console) console = menuObject->AddComponent<OnScreenDebugConsole>();
    m_debugLogger = logger;
    m_onScreenDebugConsole = console;
    // Lays out the new widgets at once, so their rects have real sizes before the console and the
    // logger are set up with them.
    Canvas::ForceUpdateCanvases();
    console->Initialize(logger, false);
    m_onScreenConsoleEnabled = false;
    if (Text* t = m_onScreenToggleText.get()) t->SetText("Enable Console");
    // Comes after the console's Initialize, since the console's text widget is passed in here
    // along with the page's own.
    logger->Initialize({text, console->Text()});
    // If the page was enabled before the logger was known, OnEnable returned without subscribing,
    // so it is run again here. m_subscribed prevents a second subscription.
    if (isActiveAndEnabled()) OnEnable();
}

// Refreshes straight after subscribing, to catch up with lines added while the page was disabled.
void DebugLoggerDebugPage::OnEnable() {
    DebugLogger* logger = m_debugLogger.get();
    if (!logger || m_subscribed) return;
    m_subscribed = true;
    logger->OnLoggerUpdatedEvent.Add(this, &DebugLoggerDebugPage::UpdateLog);
    UpdateLog();
}

// The flag is cleared even if the logger no longer exists, so that a later OnEnable can subscribe
// again.
void DebugLoggerDebugPage::OnDisable() {
    DebugLogger* logger = m_debugLogger.get();
    if (logger && m_subscribed) logger->OnLoggerUpdatedEvent.Remove(this, &DebugLoggerDebugPage::UpdateLog);
    m_subscribed = false;
}

// Follows new lines only while the window is at the bottom, so a reader who has scrolled up keeps
// their place. The scrollbar is refreshed either way, because new lines change its proportions.
void DebugLoggerDebugPage::UpdateLog() {
    DebugLogger* logger = m_debugLogger.get();
    if (!logger) return;
    if (logger->IsDisplayingBottomLogs(m_loggerText.get())) logger->DisplayLastLogs(m_loggerText.get());
    UpdateScrollbar();
}

void DebugLoggerDebugPage::UpdateScrollbar() {
    DebugLogger* logger = m_debugLogger.get();
    Scrollbar* bar = m_loggerScrollbar.get();
    if (!logger || !bar) return;
    bar->SetValueWithoutNotify(logger->GetScrollValue(m_loggerText.get()));
    // Keeps the handle visible in a very long log: a size of 0.002 is raised to 0.01. Only a size
    // of exactly 1 hides the bar; 0.99 still shows it.
    const float size = std::max(logger->GetScrollSize(m_loggerText.get()), 0.01f);
    bar->SetSize(size);
    bar->gameObject()->SetActive(size != 1.0f);
}

void DebugLoggerDebugPage::Scroll(int step) {
    if (DebugLogger* logger = m_debugLogger.get()) logger->DisplayShiftedLogs(m_loggerText.get(), step);
    UpdateScrollbar();
}

void DebugLoggerDebugPage::GoToTop() {
    if (DebugLogger* logger = m_debugLogger.get()) logger->DisplayFirstLogs(m_loggerText.get());
    UpdateScrollbar();
}

// Besides jumping to the newest lines, this makes UpdateLog follow the log again.
void DebugLoggerDebugPage::GoToBottom() {
    if (DebugLogger* logger = m_debugLogger.get()) logger->DisplayLastLogs(m_loggerText.get());
    UpdateScrollbar();
}

std::string DebugLoggerDebugPage::LogsPath() { return Application::persistentDataPath() + "/" + LOGS_FILE_NAME; }

// GetAllLogs drains the queue first, which can also refresh this page through the update event.
// The success or failure message is logged after the text was collected, so it is not part of the
// file just written.
bool DebugLoggerDebugPage::SaveLogs() {
    DebugLogger* logger = m_debugLogger.get();
    if (!logger) return false;
    const std::string path = LogsPath();
    if (!FileIO::WriteAtomic(path, logger->GetAllLogs(m_loggerText.get()))) {
        Debug::LogError("The logs could not be saved to '" + path + "'.");
        return false;
    }
    Debug::Log("The logs were saved to '" + path + "'.");
    return true;
}

// The label names what the next press will do, so it reads "Disable Console" while the console is
// on.
void DebugLoggerDebugPage::ToggleOnScreenConsole() {
    m_onScreenConsoleEnabled = !m_onScreenConsoleEnabled;
    if (OnScreenDebugConsole* c = m_onScreenDebugConsole.get()) c->SetEnabled(m_onScreenConsoleEnabled);
    if (Text* t = m_onScreenToggleText.get())
        t->SetText(std::string(m_onScreenConsoleEnabled ? "Disable" : "Enable") + " Console");
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DebugLoggerDebugPage)
