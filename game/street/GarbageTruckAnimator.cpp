/*
 * Runs the arm's clips in both directions by writing a direction parameter per layer: 1 forwards,
 * -1 backwards, 0 held. PlaySpecialAnimation decides whether to turn round the clip already on the
 * layer or start another, and callers then poll the layer's normalised time to learn when it is
 * done. Without an animation player, play calls do nothing and the time and direction read 0.
 */
#include "game/street/GarbageTruckAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflect.h"
#include "services/UIAnimator.h"

using namespace engine;
using VTCore::UI::UIAnimator;

ENGINE_REGISTER_COMPONENT(GarbageTruckAnimator)

void GarbageTruckAnimator::Awake() { m_animator = GetComponent<UIAnimator>(); }

void GarbageTruckAnimator::PlayArmIdle() {
    // Aimed at layer 0, so the claw layer needs its own call to open.
    if (m_animator) m_animator->PlayAnimation(ANIM_NONE, nullptr, 0.0f, false, 0.0f, 0);
}

void GarbageTruckAnimator::PlaySpecialAnimation(const std::string& anim, AnimType type, int layer) {
    Animator* player = m_animator ? m_animator->GetAnimator() : nullptr;
    if (!player) return;
    bool same = player->GetCurrentAnimatorStateInfo(layer).IsName(anim);
    // Read before the new direction is written, or a held layer could not be told from a moving
    // one.
    float previous = GetAnimatorDirection(layer);
    SetAnimatorDirection(type == AnimType::Normal ? 1.0f : -1.0f, layer);
    float t = GetAnimNormalizedTime(layer);
    // A held layer resumes from where it was held, in the new direction.
    if (previous == 0.0f) return;
    // A clip already on the layer just turns round where it is: reversed at 0.6, it runs back from
    // 0.6. A time beyond the starting end restarts it, so a clip that ran on to 1.3 is reversed
    // from 1.
    if (type == AnimType::Normal && same && t >= 0.0f) return;
    if (type == AnimType::Reverse && same && t <= 1.0f) return;
    m_animator->PlayAnimation(anim, nullptr, type == AnimType::Normal ? 0.0f : 1.0f, false, 0.0f, layer);
}

void GarbageTruckAnimator::SetAnimatorDirection(float value, int layer) {
    if (Animator* player = m_animator ? m_animator->GetAnimator() : nullptr)
        player->SetFloat(DirectionParameter(layer), value);
}

float GarbageTruckAnimator::GetAnimatorDirection(int layer) const {
    Animator* player = m_animator ? m_animator->GetAnimator() : nullptr;
    return player ? player->GetFloat(DirectionParameter(layer)) : 0.0f;
}

float GarbageTruckAnimator::GetAnimNormalizedTime(int layer) const {
    Animator* player = m_animator ? m_animator->GetAnimator() : nullptr;
    return player ? player->GetCurrentAnimatorStateInfo(layer).normalizedTime : 0.0f;
}

void GarbageTruckAnimator::SetSpeed(float speed) {
    if (Animator* player = m_animator ? m_animator->GetAnimator() : nullptr) player->SetSpeed(speed);
}

void GarbageTruckAnimator::PauseAnimation() { SetAnimatorDirection(0.0f, 0); }

bool GarbageTruckAnimator::HasAnimationFinished(AnimType type, int layer) const {
    float t = GetAnimNormalizedTime(layer);
    // With no player the time reads 0, so Reverse counts as finished and Normal does not.
    return type == AnimType::Normal ? t >= 1.0f : t <= 0.0f;
}
