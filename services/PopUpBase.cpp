/*
 * Opens popups on the core canvas and takes them down again. A popup is parented to the canvas and
 * announced before InitialiseBase counts it and subscribes it to the back key. Close plays the
 * outro if there is one, and FinishClose then runs the callback and destroys the object. OnDestroy
 * takes back the count and the subscription, so both are also undone for a popup destroyed without
 * Close.
 */
#include "services/PopUpBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/CoreAccess.h"
#include "services/CoreEvents.h"
#include "services/UIAnimator.h"
#include "services/Virovevi.h"

namespace VTCore::UI {

namespace {
struct Registrar {
    Registrar() {
        engine::World::RegisterModule(
            {"popups", nullptr, [](engine::World&) { PopUpBase::ResetCount(); }, engine::ModuleOrder::Services, 1002});
    }
} g_registrar;
}  // namespace

bool PopUpBase::AttachToCanvas(engine::GameObject* model) {
    CoreAccess* core = Virovevi::Instance()->Core();
    engine::Canvas* canvas = core ? core->GetCanvas() : nullptr;
    if (!canvas) return false;
    model->transform()->SetParent(canvas->transform(), false);
    // The newest popup draws on top of everything on the canvas.
    model->transform()->SetAsLastSibling();
    return true;
}

void PopUpBase::Announce(PopUpBase* popup) { CoreEvents::PopupShown.Raise(popup); }

void PopUpBase::LogMissingTemplate(const std::string& path) {
    engine::Debug::LogError("Popup template \"" + path + "\" could not be loaded");
}

void PopUpBase::InitialiseBase(std::function<void()> closedCallback) {
    m_closedcallback = std::move(closedCallback);
    // A repeated call replaces the callback but must not count or subscribe twice, because
    // OnDestroy undoes this only once.
    if (!m_counted) {
        ++s_popupsActive;
        m_counted = true;
        CoreEvents::SystemBackPressed.Add(this, &PopUpBase::HandleBackPressed);
    }
    m_uiAnimator = GetComponent<UIAnimator>();
}

void PopUpBase::Close() {
    AudioAccess* audio = Virovevi::Instance()->Audio();
    if (audio && audio->AudioSoundList())
        audio->PlaySFX(audio->AudioSoundList()->ButtonNegative, 0, true, false, nullptr, 2, 1.0f);

    UIAnimator* animator = m_uiAnimator.get();
    if (animator && animator->HasAnimationStateWithName(ANIM_OUTRO)) {
        // The outro ends later, so the lambda keeps a Ref and tests it instead of relying on
        // `this` still being there.
        engine::Ref<PopUpBase> self(this);
        animator->PlayAnimation(ANIM_OUTRO, [self] {
            if (PopUpBase* p = self.get()) p->FinishClose();
        });
        return;
    }
    FinishClose();
}

void PopUpBase::FinishClose() {
    // Copied first: the callback may open another popup or close this one again.
    auto callback = m_closedcallback;
    if (callback) callback();
    engine::Object::Destroy(gameObject());
}

void PopUpBase::OnDestroy() {
    Utils::BaseBehaviour::OnDestroy();
    // Only popups that were initialised were counted; templates and copies without a canvas were not.
    if (!m_counted) return;
    m_counted = false;
    // Raised before the decrement: when one of two popups goes, listeners still read a count of 2.
    CoreEvents::PopupClosed.Raise(this);
    --s_popupsActive;
    CoreEvents::SystemBackPressed.Remove(this, &PopUpBase::HandleBackPressed);
}

void PopUpBase::HandleBackPressed() {
    // With two popups open the count is 2, so each handler ignores the key.
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) Close();
}

}  // namespace VTCore::UI
ENGINE_REGISTER_COMPONENT(VTCore::UI::PopUpBase)
