/*
 * Shows a prize key's state by switching its whole object on or off and by playing named
 * animations. Showing and animating are independent: no animation method activates the object.
 */
#include "kit/ui/PrizeBoxKeyCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/UIAnimator.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

namespace VTUserInterface {

VTCore::UI::UIAnimator* PrizeBoxKeyCell::animator() const { return m_anim.get(); }

void PrizeBoxKeyCell::ShowKey() { gameObject()->SetActive(true); }

void PrizeBoxKeyCell::UseKey() { gameObject()->SetActive(false); }

void PrizeBoxKeyCell::PlayLockedAnim() {
    if (m_anim) m_anim->PlayAnimation(ANIM_PRIZECHEST_KEYLOCKED);
}

void PrizeBoxKeyCell::PlayUnlockedAnim() {
    if (m_anim) m_anim->PlayAnimation(ANIM_PRIZECHEST_KEYUNLOCKED);
}

// Without an animator nothing plays and callBack is not called, so callers can't count on it to
// continue their flow.
void PrizeBoxKeyCell::PlayRewardedAnim(std::function<void()> callBack) {
    if (!m_anim) return;
    // The callback moves into the lambda, which keeps it alive until the animator calls it.
    m_anim->PlayAnimation(ANIM_PRIZECHEST_KEYAWARDED, [callBack = std::move(callBack)] {
        VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
        // Missing audio skips just the sound; the callback still runs.
        if (audio && audio->AudioSoundList())
            VTCore::Vostel::PlayOneShotSFX(audio->AudioSoundList()->PrizeBoxKeyUnlocked, 1.0f, 2, 1.0f);
        if (callBack) callBack();
    });
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::PrizeBoxKeyCell)
