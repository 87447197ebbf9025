#pragma once
// The debug menu on its overlay canvas: a corner button opening a full-screen panel that shows one
// page at a time, with previous/next paging and a smoothed frame-time readout.
//
// Development builds show the corner button; release builds (GT_RELEASE_BUILD) hide it, and the
// panel is then reached with F1 or a three-finger tap (both also work in development builds).
#include <memory>
#include <string>
#include <vector>

#include "debug/DebugMenuCreatorTool.h"
#include "debug/VostelDebugPage.h"
#include "engine/core/ComponentTraits.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class VostelDebugMenu : public engine::Behaviour {
public:
    // True in development builds: the corner button is shown from the start.
    static bool ShowsButtonByDefault();

    void Awake() override;
    void Update() override;

    void Initialize(engine::GameObject* container, engine::GameObject* pagesContainer, engine::Image* buttonImage,
                    engine::Text* buttonText, engine::Text* fpsText);

    template <class T>
    T* AddPage(const std::string& pageName) {
        auto page = std::make_unique<T>();
        T* raw = page.get();
        engine::detail::InitComponent<T>(*raw);
        AddPageInstance(std::move(page), pageName);
        return raw;
    }
    // Shows the current page and hides the panel after two frames (pages build their layout first).
    void AllPagesAdded();

    void OnPrevPagePressed();
    void OnNextPagePressed();
    void OnTogglePressed();
    void SetMenuButtonVisible(bool visible);
    void SetActivePage();

    bool isOpen() const;
    int currentPage() const { return m_currentPage; }
    const std::vector<VostelDebugPage*>& pages() const { return m_pages; }
    // The page titled `title`, or null.
    VostelDebugPage* FindPage(const std::string& title) const;
    engine::GameObject* menuContainer() const { return m_menuContainer.get(); }
    engine::Text* fpsText() const { return m_fpsText.get(); }
    float deltaTime() const { return m_deltaTime; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_menuContainer", m_menuContainer);
        v.Field("m_pageContainer", m_pageContainer);
        v.Field("m_menuButtonImage", m_menuButtonImage);
        v.Field("m_menuButtonText", m_menuButtonText);
        v.Field("m_fpsText", m_fpsText);
        v.Field("m_initialPos", m_initialPos);
        v.Field("m_currentPage", m_currentPage);
    }

private:
    // Puts `page` on a new page object under the pages container and builds it as `pageName`.
    void AddPageInstance(std::unique_ptr<VostelDebugPage> page, const std::string& pageName);
    engine::RectTransform* pagesRect() const;
    engine::Routine DelayedActivation(int frames);
    // F1 and a three-finger tap open and close the panel whether or not the corner button shows.
    void PollShortcuts();

    engine::Ref<engine::GameObject> m_menuContainer;  // the panel ("MenuContainer")
    engine::Ref<engine::GameObject> m_pageContainer;  // parent of the page objects ("PagesContainer")
    engine::Ref<engine::Image> m_menuButtonImage;     // the corner button's image
    engine::Ref<engine::Text> m_menuButtonText;       // the corner button's text ("-")
    engine::Ref<engine::Text> m_fpsText;              // the frame-time readout
    engine::Vector3 m_initialPos;                     // the panel's anchored position before it was parked off screen
    std::vector<VostelDebugPage*> m_pages;            // in the order they were added (children of the panel)
    int m_currentPage = 0;                            // index of the shown page
    engine::Ref<engine::Canvas> m_canvas;             // the root canvas
    float m_deltaTime = 0.0f;                         // smoothed unscaled frame time, seconds
    bool m_threeFingerDown = false;                   // three fingers were down last frame (a tap counts once)
};

}  // namespace VTDebug::DebugMenu
