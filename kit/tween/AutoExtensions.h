/*
 * Declares a stateless set of static functions, each pairing a tween routine with the private
 * Start that launches it. The caller gives a target, the values and a duration or speed, and the
 * returned handle is its link to the running tween. Colour and alpha starters share a name across
 * target types, and the type of the target picks the routine.
 */
#pragma once
// Starters for the tweens of CoroutineUtils: each builds the routine with the same arguments and
// defaults, runs it on the shared CoroutineHelper and returns the handle that stops it (an empty
// handle once the app is quitting and no host exists). The ease is an ease type or a keyframe curve,
// as in CoroutineUtils.
#include <memory>

#include "engine/core/Routine.h"
#include "kit/tween/CoroutineUtils.h"

namespace VTCore::Utils {

class AutoExtensions {
public:
    using Action = CoroutineUtils::Action;
    // Taken from CoroutineUtils, so callbacks pass to its routines without conversion.
    template <class T>
    using Callback = CoroutineUtils::Callback<T>;
    using Ease = VTEase::Type;
    using Curve = CoroutineUtils::Curve;
    using Handle = engine::RoutineHandle;

    // The caller gives the starting point; the starter does not read the object's current
    // position. clamp and unscaledTime are neighbouring bools, so swapping them still compiles.
    static Handle AutoMoveTo(engine::Transform* object, engine::Vector3 origin, engine::Vector3 target, float duration,
                             TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                             Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Takes the same types as AutoMoveTo, so the compiler cannot catch a mix-up of the two; the
    // values go to MoveToLocal unconverted.
    static Handle AutoMoveToLocal(engine::Transform* object, engine::Vector3 origin, engine::Vector3 target,
                                  float duration, TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoScaleTo(engine::Transform* object, engine::Vector3 startScale, engine::Vector3 endScale,
                              float duration, TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                              Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The third argument is a speed, not a duration, and there is no clamp. A seventh argument
    // therefore means unscaledTime here but clamp in AutoRotateTo, so switching a call between
    // them can change its meaning silently.
    static Handle AutoRotate(engine::Transform* object, engine::Vector3 targetRot, float rotationSpeed,
                             TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                             Action finishedCallback = {}, bool unscaledTime = false);
    // Takes no start rotation, unlike the moves, which need both ends.
    static Handle AutoRotateTo(engine::Transform* object, engine::Vector3 targetRot, float duration,
                               TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                               Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoRotateToLocal(engine::Transform* object, engine::Vector3 targetRot, float duration,
                                    TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                                    Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // Colour of a UI graphic, a sprite, a material or a renderer's own material.
    static Handle AutoLerpColourTo(engine::SpriteRenderer* sprite, engine::Color startColour, engine::Color endColour,
                                   float duration, TweenEase ease = {}, Callback<engine::Color> onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The pointer's static type picks the overload; a bare nullptr would be ambiguous.
    static Handle AutoLerpColourTo(engine::Graphic* graphic, engine::Color startColour, engine::Color endColour,
                                   float duration, TweenEase ease = {}, Callback<engine::Color> onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The shared pointer is taken by value, so the material stays alive at least for the length of
    // this call.
    static Handle AutoLerpColourTo(std::shared_ptr<engine::Material> material, engine::Color startColour,
                                   engine::Color endColour, float duration, TweenEase ease = {},
                                   Callback<engine::Color> onValueChanged = {}, Action finishedCallback = {},
                                   bool clamp = true, bool unscaledTime = false);
    // ease has no default in this overload, so a call with a Renderer needs at least five
    // arguments; an empty TweenEase gives what the others default to.
    static Handle AutoLerpColourTo(engine::Renderer* renderer, engine::Color startColour, engine::Color endColour,
                                   float duration, TweenEase ease, Callback<engine::Color> onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Alpha of a UI graphic, a material, a renderer's own material or a canvas group.
    static Handle AutoLerpAlphaTo(engine::Graphic* graphic, float startAlpha, float endAlpha, float duration,
                                  TweenEase ease = {}, Callback<float> onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // startAlpha, endAlpha and duration are three floats in a row, so the compiler cannot check
    // their order.
    static Handle AutoLerpAlphaTo(std::shared_ptr<engine::Material> material, float startAlpha, float endAlpha,
                                  float duration, TweenEase ease = {}, Callback<float> onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Unlike the renderer's colour overload, this one defaults the ease, so four arguments are
    // enough.
    static Handle AutoLerpAlphaTo(engine::Renderer* renderer, float startAlpha, float endAlpha, float duration,
                                  TweenEase ease = {}, Callback<float> onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoLerpAlphaTo(engine::CanvasGroup* group, float startAlpha, float endAlpha, float duration,
                                  TweenEase ease = {}, Callback<float> onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

private:
    // Takes the routine by value so it can be moved on to the host. Being private, it leaves
    // callers the typed starters as the way in.
    static Handle Start(engine::Routine routine);
};

}  // namespace VTCore::Utils
