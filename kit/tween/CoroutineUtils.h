#pragma once
// The kit's library of timed routines. Each function returns a new routine that has not started:
// hand it to a host (a component's StartRoutine, CoroutineHelper::Run) or co_await it from a
// routine of your own. Waits call back when over; tweens drive one value from a start to an end
// over a duration along an easing curve and call back once at the end.
//
// Every tween is written once over a TweenEase, which takes an ease type or a keyframe curve
// (nullptr for linear). One argument order holds across the family:
//   [target,] start, end, duration, ease, onValueChanged, finishedCallback, clamp, unscaledTime
// where the plain-value tweens, whose value callback is required, take it before the ease:
//   start, end, duration, valueChangedCallback, ease, finishedCallback, clamp, unscaledTime
// LerpFloat also keeps its older order (finishedCallback before the ease); the two are told apart
// by type, since a callback never converts to an ease.
//
// A tween whose target object is destroyed ends at its next step without calling anything, the
// same as a tween stopped by its host.
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "kit/tween/TweenEase.h"

namespace engine {
class AnimationCurve;
class Transform;
class Graphic;
class SpriteRenderer;
class Material;
class Renderer;
class CanvasGroup;
}  // namespace engine

namespace VTCore::Utils {

class CoroutineUtils {
public:
    using Action = std::function<void()>;
    template <class T>
    using Callback = std::function<void(T)>;
    using Ease = VTEase::Type;
    using Curve = const engine::AnimationCurve*;

    // ---- waits (their callback is required)
    static engine::Routine Delay(float delayInSeconds, Action finishedCallback);
    static engine::Routine DelayRealtime(float delayInSeconds, Action finishedCallback);
    // One frame, `frames` times; none when frames <= 0.
    static engine::Routine WaitFrames(int frames, Action finishedCallback);
    static engine::Routine WaitForEndOfFrame(Action finishedCallback);

    // ---- transforms
    static engine::Routine MoveTo(engine::Transform* object, engine::Vector3 origin, engine::Vector3 target,
                                  float duration, TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static engine::Routine MoveToLocal(engine::Transform* object, engine::Vector3 origin, engine::Vector3 target,
                                       float duration, TweenEase ease = {},
                                       Callback<engine::Vector3> onValueChanged = {}, Action finishedCallback = {},
                                       bool clamp = true, bool unscaledTime = false);
    static engine::Routine ScaleTo(engine::Transform* object, engine::Vector3 startScale, engine::Vector3 endScale,
                                   float duration, TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Speed-driven: `rotationSpeed` is the fraction of the turn per second; 0 or less never ends.
    // onValueChanged gets the resulting world rotation as Euler degrees.
    static engine::Routine Rotate(engine::Transform* object, engine::Vector3 targetRot, float rotationSpeed,
                                  TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                                  Action finishedCallback = {}, bool unscaledTime = false);
    // Duration-driven from the rotation at the first step; ends on the last interpolated rotation.
    static engine::Routine RotateTo(engine::Transform* object, engine::Vector3 targetRot, float duration,
                                    TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                                    Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static engine::Routine RotateToLocal(engine::Transform* object, engine::Vector3 targetRot, float duration,
                                         TweenEase ease = {}, Callback<engine::Vector3> onValueChanged = {},
                                         Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // ---- plain values (their value callback is required)
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     Callback<float> valueChangedCallback, TweenEase ease, Action finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    // The older order: finishedCallback before the ease.
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     Callback<float> valueChangedCallback, Action finishedCallback = {},
                                     TweenEase ease = {}, bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpVector(engine::Vector3 startValue, engine::Vector3 endValue, float duration,
                                      Callback<engine::Vector3> valueChangedCallback, TweenEase ease = {},
                                      Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpColour(engine::Color startColour, engine::Color endColour, float duration,
                                      Callback<engine::Color> valueChangedCallback, TweenEase ease = {},
                                      Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // From `color` with alpha startAlpha to `color` with alpha endAlpha (the alpha of `color` is ignored).
    static engine::Routine LerpAlpha(engine::Color color, float startAlpha, float endAlpha, float duration,
                                     Callback<engine::Color> valueChangedCallback, TweenEase ease = {},
                                     Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // ---- colours and alphas of UI graphics, sprites, materials and canvas groups. Each step writes
    // the value to the target and then reports it; nothing more is written at the end.
    static engine::Routine LerpGraphicColour(engine::Graphic* graphic, engine::Color startColour,
                                             engine::Color endColour, float duration, TweenEase ease = {},
                                             Callback<engine::Color> onValueChanged = {}, Action finishedCallback = {},
                                             bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpSpriteColour(engine::SpriteRenderer* sprite, engine::Color startColour,
                                            engine::Color endColour, float duration, TweenEase ease = {},
                                            Callback<engine::Color> onValueChanged = {}, Action finishedCallback = {},
                                            bool clamp = true, bool unscaledTime = false);
    // Materials are shared objects: the routine keeps the material alive while it runs.
    static engine::Routine LerpMaterialColour(std::shared_ptr<engine::Material> material, engine::Color startColour,
                                              engine::Color endColour, float duration, TweenEase ease = {},
                                              Callback<engine::Color> onValueChanged = {}, Action finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    // On the renderer's own material instance, taken now. The ease has no default here.
    static engine::Routine LerpRendererColour(engine::Renderer* renderer, engine::Color startColour,
                                              engine::Color endColour, float duration, TweenEase ease,
                                              Callback<engine::Color> onValueChanged = {}, Action finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    // The graphic's colour is read now; each step sets the colour and reports the alpha.
    static engine::Routine LerpAlpha(engine::Graphic* graphic, float startAlpha, float endAlpha, float duration,
                                     TweenEase ease = {}, Callback<float> onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(std::shared_ptr<engine::Material> material, float startAlpha, float endAlpha,
                                     float duration, TweenEase ease = {}, Callback<float> onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The renderer's own material is fetched again at every step.
    static engine::Routine LerpAlpha(engine::Renderer* renderer, float startAlpha, float endAlpha, float duration,
                                     TweenEase ease = {}, Callback<float> onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(engine::CanvasGroup* group, float startAlpha, float endAlpha, float duration,
                                     TweenEase ease = {}, Callback<float> onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

private:
    static engine::Routine RotateToInternal(engine::Transform* object, engine::Vector3 targetRot, float duration,
                                            TweenEase ease, Callback<engine::Vector3> onValueChanged,
                                            Action finishedCallback, bool clamp, bool unscaledTime, bool local);
};

}  // namespace VTCore::Utils
