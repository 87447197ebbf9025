/*
 * Builds a see-through text overlay and refills it whenever the debug logger reports an update.
 * Initialize creates the objects and then calls SetEnabled, which shows or hides the overlay and
 * adds or removes the logger subscription to match. UpdateLog hands the text component to the
 * logger, which does the filling. The logger is reached through a Ref and checked before each use,
 * so the console copes with having none.
 */
#include "debug/OnScreenDebugConsole.h"

#include <cmath>

#include "debug/DebugLogger.h"
#include "debug/DebugMenuCreatorTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace VTDebug::DebugMenu {

void OnScreenDebugConsole::Initialize(DebugLogger* debugLogger, bool enabled) {
    m_debugLogger = debugLogger;
    GameObject* console = UI::CreateObject("OnScreenConsole", GetComponent<RectTransform>());
    console->transform()->SetAsFirstSibling();
    m_console = console;
    auto* image = console->AddComponent<Image>();
    image->SetColor({0.15f, 0.15f, 0.15f, 0.8f});
    image->SetRaycastTarget(false);
    auto* layout = console->AddComponent<HorizontalLayoutGroup>();
    // The last padding value is a tenth of the screen height, rounded down and measured once here:
    // a height of 1920 gives 192.
    layout->SetPadding({15, 15, 15, static_cast<int>(std::floor(Screen::height() * 0.1f))});
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* rt = console->GetComponent<RectTransform>();
    DebugMenuCreatorTool::SetRect(rt, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {1, 1});
    auto* group = console->AddComponent<CanvasGroup>();
    group->SetAlpha(0.75f);
    // With raycasts also off on the image and the text, touches pass through to the game below.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    GameObject* textObject = UI::CreateObject("LoggerText", rt);
    DebugMenuCreatorTool::SetRect(textObject->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetFont("Arial.ttf");
    text->SetFontSize(32);
    text->SetColor({0.92f, 0.92f, 0.92f, 1});
    text->SetAlignment(TextAnchor::LowerLeft);
    text->SetText("");
    text->SetRaycastTarget(false);
    m_loggerText = text;
    // The logger reads the text's rectangle when it starts feeding it.
    Canvas::ForceUpdateCanvases();
    SetEnabled(enabled);
}

void OnScreenDebugConsole::SetEnabled(bool value) {
    if (GameObject* c = m_console.get()) c->SetActive(value);
    DebugLogger* logger = m_debugLogger.get();
    if (!logger) return;
    // Comparing with m_subscribed keeps repeated calls with the same value from adding or removing
    // the handler twice.
    if (value && !m_subscribed) logger->OnLoggerUpdatedEvent.Add(this, &OnScreenDebugConsole::UpdateLog);
    if (!value && m_subscribed) logger->OnLoggerUpdatedEvent.Remove(this, &OnScreenDebugConsole::UpdateLog);
    m_subscribed = value;
    // Refreshes at once, so a console just switched on need not wait for the next logger event.
    UpdateLog();
}

void OnScreenDebugConsole::UpdateLog() {
    if (DebugLogger* logger = m_debugLogger.get()) logger->DisplayLastLogs(m_loggerText.get());
}

// The logger may outlive this component, so the handler must be gone before the component is.
void OnScreenDebugConsole::OnDestroy() {
    if (DebugLogger* logger = m_debugLogger.get(); logger && m_subscribed)
        logger->OnLoggerUpdatedEvent.Remove(this, &OnScreenDebugConsole::UpdateLog);
    m_subscribed = false;
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::OnScreenDebugConsole)
