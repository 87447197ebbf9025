#pragma once
// One key of a prize chest's key row: shown or used up, and its locked, unlocked and awarded
// animations (the awarded one ends with the key sound and the caller's callback).
#include <functional>

#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace VTCore::UI {
class UIAnimator;
}

namespace VTUserInterface {

class PrizeBoxKeyCell : public VTCore::Utils::BaseBehaviour {
public:
    static constexpr const char* ANIM_PRIZECHEST_KEYIDLE = "PrizeChest-KeyIdle";
    static constexpr const char* ANIM_PRIZECHEST_KEYAWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_PRIZECHEST_KEYLOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_PRIZECHEST_KEYUNLOCKED = "PrizeChest-KeyUnlocked";

    void ShowKey();
    void UseKey();
    void PlayLockedAnim();
    void PlayUnlockedAnim();
    void PlayRewardedAnim(std::function<void()> callBack);

    VTCore::UI::UIAnimator* animator() const;

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_anim", m_anim);
        v.Action("ShowKey", &PrizeBoxKeyCell::ShowKey);
        v.Action("UseKey", &PrizeBoxKeyCell::UseKey);
        v.Action("PlayLockedAnim", &PrizeBoxKeyCell::PlayLockedAnim);
        v.Action("PlayUnlockedAnim", &PrizeBoxKeyCell::PlayUnlockedAnim);
    }

private:
    engine::Ref<VTCore::UI::UIAnimator> m_anim;  // plays the key states
};

}  // namespace VTUserInterface
