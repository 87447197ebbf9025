#pragma once
// Base of every popup: loaded from a resource path or a template, parented on top of the core
// canvas, counted while open, closed through its "Outro" animation, and closed by the device's
// back key when it is the only one open. A popup owns itself until its object is destroyed.
#include <functional>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "services/BaseBehaviour.h"

namespace engine {
class GameObject;
}

namespace VTCore::UI {

class UIAnimator;

class PopUpBase : public Utils::BaseBehaviour {
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    // Loads `path` (e.g. "Prefabs/Popups/PopUpSettings"), instantiates it and initialises the copy.
    template <class T>
    static T* ShowPopup(const std::string& path, std::function<void()> closedCallback) {
        engine::GameObject* templ = engine::Resources::Load(path);
        if (!templ) {
            LogMissingTemplate(path);
            return nullptr;
        }
        return ShowPopup<T>(templ, std::move(closedCallback));
    }
    template <class T>
    static T* ShowPopup(engine::GameObject* templ, std::function<void()> closedCallback) {
        if (!templ) return nullptr;
        return InitialisePopup<T>(engine::Instantiate(templ), std::move(closedCallback));
    }
    // Parents `model` on top of the core canvas and initialises its T; null without a canvas or
    // model (the copy then stays where it is), or when the copy has no T.
    template <class T>
    static T* InitialisePopup(engine::GameObject* model, std::function<void()> closedCallback) {
        if (!model || !AttachToCanvas(model)) return nullptr;
        T* popup = static_cast<T*>(engine::detail::FindComponent(model, &engine::detail::MatchComponent<T>));
        if (popup) {
            Announce(popup);
            popup->InitialiseBase(std::move(closedCallback));
        }
        return popup;
    }

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }

    // Plays the close sound, then the "Outro" state when the popup's animator has one (closing
    // when it ends), else closes at once: the callback runs and the object is destroyed.
    void Close();
    // Button hook.
    void OnClosedPopUpPressed() { Close(); }
    void InitialiseBase(std::function<void()> closedCallback);
    void HandleBackPressed();
    // A subclass may keep the back key from closing it.
    virtual bool AllowHardBackButtonPress() { return true; }

    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        Utils::BaseBehaviour::Reflect(v);
        v.Action("OnClosedPopUpPressed", &PopUpBase::OnClosedPopUpPressed);
        v.Action("Close", &PopUpBase::Close);
    }

    // Forgets the count (a new world starts with no popups).
    static void ResetCount() { s_popupsActive = 0; }

private:
    static bool AttachToCanvas(engine::GameObject* model);
    static void Announce(PopUpBase* popup);
    static void LogMissingTemplate(const std::string& path);
    void FinishClose();

    static inline int s_popupsActive = 0;    // popups initialised and not yet destroyed
    std::function<void()> m_closedcallback;  // runs once the popup has closed; may be empty
    engine::Ref<UIAnimator> m_uiAnimator;    // the popup's animator, taken when initialised; may be absent
    bool m_counted = false;                  // initialised, so counted in s_popupsActive
};

}  // namespace VTCore::UI
