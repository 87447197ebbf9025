/*
 * Runs the debug menu: it collects pages, shows one at a time, opens and closes the panel and
 * displays a smoothed frame rate. Initialize must come first, since it stores the container and
 * parks it off screen. Pages are then added, and AllPagesAdded starts a short routine that leaves
 * one page active, closes the panel and puts it back in place. From then on the toggle, the paging
 * calls and the shortcuts polled in Update drive it.
 */
#include "debug/VostelDebugMenu.h"

#include "debug/DebugMenuDebugPage.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace VTDebug::DebugMenu {

// Decided at compile time: builds with GT_RELEASE_BUILD defined start with the menu button hidden.
bool VostelDebugMenu::ShowsButtonByDefault() {
#ifdef GT_RELEASE_BUILD
    return false;
#else
    return true;
#endif
}

void VostelDebugMenu::Awake() { m_canvas = GetComponent<Canvas>(); }

void VostelDebugMenu::Initialize(GameObject* container, GameObject* pagesContainer, Image* buttonImage,
                                 Text* buttonText, Text* fpsText) {
    m_menuContainer = container;
    m_pageContainer = pagesContainer;
    m_menuButtonImage = buttonImage;
    m_menuButtonText = buttonText;
    m_fpsText = fpsText;
    // Kept as the anchored position: the Transform of a UI element follows its rectangle only once
    // laid out, so the rectangle is the truth here.
    auto* rt = container->GetComponent<RectTransform>();
    m_initialPos = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
    // Off screen while the pages build themselves.
    rt->SetAnchoredPosition({20000, 20000});
    // The full-screen background belongs to the open panel: closed (and while the pages build),
    // it must neither hide the game nor swallow its touches.
    if (Transform* parent = container->transform()->parent())
        if (auto* bg = parent->gameObject()->GetComponent<Image>()) bg->SetEnabled(false);
    DebugMenuDebugPage::s_buttonVisible = ShowsButtonByDefault();
    SetMenuButtonVisible(DebugMenuDebugPage::s_buttonVisible);
}

// Falls back to the menu's own rectangle when there is no page container.
RectTransform* VostelDebugMenu::pagesRect() const {
    GameObject* go = m_pageContainer.get();
    return go ? go->GetComponent<RectTransform>() : GetComponent<RectTransform>();
}

void VostelDebugMenu::AddPageInstance(std::unique_ptr<VostelDebugPage> page, const std::string& pageName) {
    GameObject* go = DebugMenuCreatorTool::CreateDebugPage(pagesRect());
    // The raw pointer is taken before the move, because `page` is empty afterwards. The new object
    // holds the component, while m_pages only refers to it, in paging order.
    VostelDebugPage* raw = page.get();
    go->AddComponentInstance(std::move(page));
    raw->Config(pageName);
    m_pages.push_back(raw);
}

void VostelDebugMenu::AllPagesAdded() { StartRoutine(DelayedActivation(2)); }

Routine VostelDebugMenu::DelayedActivation(int frames) {
    // The container stays active but off screen during these frames, so the pages can build;
    // closing it any sooner would cut that short.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    SetActivePage();
    if (GameObject* c = m_menuContainer.get()) {
        c->SetActive(false);
        if (auto* rt = c->GetComponent<RectTransform>()) rt->SetAnchoredPosition({m_initialPos.x, m_initialPos.y});
    }
}

void VostelDebugMenu::SetActivePage() {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]) m_pages[i]->gameObject()->SetActive(static_cast<int>(i) == m_currentPage);
}

void VostelDebugMenu::OnNextPagePressed() {
    if (m_pages.empty()) return;
    // Wraps around: with three pages, index 2 is followed by 0, and going back from 0 leads to 2.
    m_currentPage = m_currentPage + 1 >= static_cast<int>(m_pages.size()) ? 0 : m_currentPage + 1;
    SetActivePage();
}

void VostelDebugMenu::OnPrevPagePressed() {
    if (m_pages.empty()) return;
    m_currentPage = m_currentPage - 1 < 0 ? static_cast<int>(m_pages.size()) - 1 : m_currentPage - 1;
    SetActivePage();
}

bool VostelDebugMenu::isOpen() const {
    GameObject* c = m_menuContainer.get();
    return c && c->activeSelf();
}

void VostelDebugMenu::OnTogglePressed() {
    GameObject* c = m_menuContainer.get();
    if (!c) return;
    const bool open = !c->activeSelf();
    c->SetActive(open);
    // The background sits on the container's parent, so it doesn't switch off with the container
    // and has to follow the open state separately.
    if (Transform* parent = c->transform()->parent())
        if (auto* bg = parent->gameObject()->GetComponent<Image>()) bg->SetEnabled(open);
    SetMenuButtonVisible(DebugMenuDebugPage::s_buttonVisible);
}

// Hides only the button; F1 and the three-finger touch are polled without looking at this state.
void VostelDebugMenu::SetMenuButtonVisible(bool visible) {
    if (Image* image = m_menuButtonImage.get()) image->gameObject()->SetActive(visible);
}

VostelDebugPage* VostelDebugMenu::FindPage(const std::string& title) const {
    for (VostelDebugPage* p : m_pages)
        if (p && p->gameObject()->name() == title) return p;
    return nullptr;
}

void VostelDebugMenu::PollShortcuts() {
    if (Input::GetKeyDown(KeyCode::F1)) OnTogglePressed();
    int down = 0;
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ++down;
    const bool three = down >= 3;
    // Toggles only on the step from fewer than three fingers to three or more. Holding them or
    // adding a fourth does nothing more, and dropping to two arms it again.
    if (three && !m_threeFingerDown) OnTogglePressed();
    m_threeFingerDown = three;
}

void VostelDebugMenu::Update() {
    PollShortcuts();
    // Moves a tenth of the way towards the newest frame time, so the display doesn't flicker. An
    // average of 0.020 s and a frame of 0.030 s give 0.021 s, shown as 21.0 ms (48 fps). Unscaled
    // time keeps it independent of the game's time scale.
    m_deltaTime += (Time::unscaledDeltaTime() - m_deltaTime) * 0.1f;
    if (Text* t = m_fpsText.get())
        if (m_deltaTime > 0.0f)
            t->SetText(Format("{0:0.0} ms ({1:0.} fps)", m_deltaTime * 1000.0f, 1.0f / m_deltaTime));
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::VostelDebugMenu)
