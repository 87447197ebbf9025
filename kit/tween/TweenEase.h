#pragma once
// The easing argument of every tween: an ease type or an authored keyframe curve, resolved to one
// ease function at the tween's first step. Either converts implicitly, so each tween is written
// once and still takes both (`VTEase::Type::OUT_BACK`, a curve pointer, or nullptr for linear).
#include "kit/tween/VTEase.h"

namespace VTCore::Utils {

class TweenEase {
public:
    TweenEase(VTEase::Type type = VTEase::Type::LINEAR) : m_type(type) {}
    TweenEase(const engine::AnimationCurve* curve) : m_curve(curve), m_isCurve(true) {}

    // The curve is read here, not when the tween was made, as a curve edited before the start shows.
    EaseFunction Resolve() const { return m_isCurve ? VTEase::GetEase(m_curve) : VTEase::GetEase(m_type); }

private:
    VTEase::Type m_type = VTEase::Type::LINEAR;       // the ease type, when no curve is given
    const engine::AnimationCurve* m_curve = nullptr;  // the keyframe curve (null: linear), when m_isCurve
    bool m_isCurve = false;                           // true when built from a curve
};

}  // namespace VTCore::Utils
