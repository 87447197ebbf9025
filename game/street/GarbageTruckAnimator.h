#pragma once
// The arm's interface to its animation player: plays the arm's states forwards or backwards on two
// layers (0 the arm, 1 the claw) by setting each layer's direction parameter, and reports a layer's
// normalised time, which every arm transition waits for.
#include <string>

#include "engine/core/Behaviour.h"

namespace VTCore::UI {
class UIAnimator;
}

class GarbageTruckAnimator : public engine::Behaviour {
public:
    enum class AnimType { Reverse = 0, Normal = 1 };

    static constexpr const char* ANIM_GARBAGETRUCK_ARMFORWARD = "GarbageTruck_ArmForward";
    static constexpr const char* ANIM_GARBAGETRUCK_ARMUP = "GarbageTruck_ArmUp";
    static constexpr const char* ANIM_GARBAGETRUCK_ARMPUSH = "GarbageTruck_ArmPush";
    static constexpr const char* ANIM_GARBAGETRUCK_ARMCLOSE = "GarbageTruck_Armclose";
    static constexpr const char* ANIM_NONE = "None";
    static constexpr const char* DIRECTION_ARM = "Direction_Arm";
    static constexpr const char* DIRECTION_CLAW = "Direction_Claw";

    void Awake() override;

    void PlayArmForwardMovement() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMFORWARD, AnimType::Normal, 0); }
    void PlayArmBackwardMovement() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMFORWARD, AnimType::Reverse, 0); }
    void PlayArmUpMovement() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMUP, AnimType::Normal, 0); }
    void PlayArmDownMovement() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMUP, AnimType::Reverse, 0); }
    void PlayArmPushMovement() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMPUSH, AnimType::Normal, 0); }
    void PlayArmUnpushMovement() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMPUSH, AnimType::Reverse, 0); }
    void PlayArmClose() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMCLOSE, AnimType::Normal, 1); }
    void PlayArmOpen() { PlaySpecialAnimation(ANIM_GARBAGETRUCK_ARMCLOSE, AnimType::Reverse, 1); }
    void PlayArmIdle();
    void PlaySpecialAnimation(const std::string& anim, AnimType type, int layer);

    void SetAnimatorDirection(float value, int layer);
    // Multiplies the speed of every clip of the arm (1: as authored).
    void SetSpeed(float speed);
    float GetAnimatorDirection(int layer) const;
    float GetAnimNormalizedTime(int layer) const;
    void PauseAnimation();
    bool HasAnimationFinished(AnimType type, int layer) const;

    VTCore::UI::UIAnimator* uiAnimator() const { return m_animator; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

private:
    static const char* DirectionParameter(int layer) { return layer == 0 ? DIRECTION_ARM : DIRECTION_CLAW; }
    VTCore::UI::UIAnimator* m_animator = nullptr;  // the UI animator on the same object
};
