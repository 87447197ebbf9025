/*
 * Forwards each ButtonConfig call to the one engine object it concerns, looked up through its Ref
 * at the moment of the call. A part whose Ref yields null is skipped, so a screen can drive a
 * button without an animator or label and need not check first.
 */
#include "kit/ui/VideoEarningsButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/UIAnimator.h"

namespace VTUserInterface {

void VideoEarningsButtons::ButtonConfig::PlayAnimation(const std::string& anim) {
    if (VTCore::UI::UIAnimator* a = m_anim.get()) a->PlayAnimation(anim);
}

void VideoEarningsButtons::ButtonConfig::SetActive(bool active) {
    if (engine::GameObject* visual = m_visual.get()) visual->SetActive(active);
}

void VideoEarningsButtons::ButtonConfig::SetButtonText(const std::string& text) {
    if (engine::Text* t = m_text.get()) t->SetText(text);
}

void VideoEarningsButtons::ButtonConfig::SetButtonInteractable(bool interactable) {
    if (engine::Button* b = m_button.get()) b->SetInteractable(interactable);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::VideoEarningsButtons)
