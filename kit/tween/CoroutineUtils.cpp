/*
 * Builds timed routines in two ways. Most functions are plain calls that pack a start, an end and
 * a small target object into DurationTween, so their arguments are read and their object
 * references taken at the call. The waits and the two rotation loops are coroutines themselves, so
 * their bodies run only once a host steps them. A target object does the writing and reporting for
 * each step, which lets one timing loop serve positions, scales, colours, alphas and plain values.
 * Optional callbacks are tested before use, because calling an empty std::function throws.
 */
#include "kit/tween/CoroutineUtils.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "kit/tween/TweenSteps.h"

using namespace engine;

namespace VTCore::Utils {

using namespace tween_detail;

// ---------------------------------------------------------------- waits

Routine CoroutineUtils::Delay(float delayInSeconds, Action finishedCallback) {
    // A host that stops the routine during this wait also prevents the callback, since the code
    // below runs only on resumption.
    co_await WaitForSeconds(delayInSeconds);
    if (finishedCallback) finishedCallback();
}

Routine CoroutineUtils::DelayRealtime(float delayInSeconds, Action finishedCallback) {
    // Same shape as Delay, but on the engine's real-time wait instead of its ordinary one.
    co_await WaitForSecondsRealtime(delayInSeconds);
    if (finishedCallback) finishedCallback();
}

Routine CoroutineUtils::WaitFrames(int frames, Action finishedCallback) {
    // With frames = 3 the routine suspends three times; with 0 or less the callback runs in the
    // routine's first step, without any wait.
    for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
    if (finishedCallback) finishedCallback();
}

Routine CoroutineUtils::WaitForEndOfFrame(Action finishedCallback) {
    // The engine:: prefix is needed: inside this class the bare name finds this very function,
    // which would then await itself.
    co_await engine::WaitForEndOfFrame();
    if (finishedCallback) finishedCallback();
}

// ---------------------------------------------------------------- transforms

Routine CoroutineUtils::MoveTo(Transform* object, Vector3 origin, Vector3 target, float duration, TweenEase ease,
                               Callback<Vector3> onValueChanged, Action finishedCallback, bool clamp,
                               bool unscaledTime) {
    // The Ref is made at the call, so the tween can notice later that the object is gone. The
    // false flag selects the world position; MoveToLocal passes true.
    return DurationTween<Vector3>(origin, target, duration, ease,
                                  PositionTarget{Ref<Transform>(object), false, std::move(onValueChanged)},
                                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::MoveToLocal(Transform* object, Vector3 origin, Vector3 target, float duration, TweenEase ease,
                                    Callback<Vector3> onValueChanged, Action finishedCallback, bool clamp,
                                    bool unscaledTime) {
    return DurationTween<Vector3>(origin, target, duration, ease,
                                  PositionTarget{Ref<Transform>(object), true, std::move(onValueChanged)},
                                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::ScaleTo(Transform* object, Vector3 startScale, Vector3 endScale, float duration, TweenEase ease,
                                Callback<Vector3> onValueChanged, Action finishedCallback, bool clamp,
                                bool unscaledTime) {
    // The start is the caller's startScale, not the object's present scale, so the object jumps to
    // the tween's range at the first step if the two differ.
    return DurationTween<Vector3>(startScale, endScale, duration, ease,
                                  ScaleTarget{Ref<Transform>(object), std::move(onValueChanged)},
                                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::RotateTo(Transform* object, Vector3 targetRot, float duration, TweenEase ease,
                                 Callback<Vector3> onValueChanged, Action finishedCallback, bool clamp,
                                 bool unscaledTime) {
    // The last argument selects world or local rotation, the only difference between this function
    // and RotateToLocal.
    return RotateToInternal(object, targetRot, duration, ease, std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime, false);
}

Routine CoroutineUtils::RotateToLocal(Transform* object, Vector3 targetRot, float duration, TweenEase ease,
                                      Callback<Vector3> onValueChanged, Action finishedCallback, bool clamp,
                                      bool unscaledTime) {
    return RotateToInternal(object, targetRot, duration, ease, std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime, true);
}

Routine CoroutineUtils::RotateToInternal(Transform* object, Vector3 targetRot, float duration, TweenEase easeSource,
                                         Callback<Vector3> onValueChanged, Action finishedCallback, bool clamp,
                                         bool unscaledTime, bool local) {
    // The ease is resolved once, before the loop, and the resulting function serves every step.
    const EaseFunction ease = easeSource.Resolve();
    Ref<Transform> target(object);
    if (!target) co_return;
    // The start is read once, so a rotation set by other code during the tween is overwritten at
    // the next step.
    const Quaternion start = local ? target->localRotation() : target->rotation();
    // Euler angles become an orientation here, so whole turns are lost: 370 degrees about an axis
    // ends in the same pose as 10.
    const Quaternion end = Quaternion::Euler(targetRot);
    float elapsed = 0.0f;
    // With no interpolation step (duration <= 0) there is nothing to hold, so the end is the target.
    Quaternion last = end;
    while (elapsed < duration) {
        // Time is added before the write, so the first step already moves by one frame. With
        // duration 1 and frames of 0.4, the steps are at 0.4, 0.8 and 1.2.
        elapsed += FrameTime(unscaledTime);
        // Progress is left unclamped here even when clamping: only the blend factor is cut.
        const float s = ease(elapsed / duration);
        // With clamp off, a curve that leaves 0 to 1 carries the rotation past its ends; with it
        // on, an s of 1.2 is cut to 1 and overshooting curves flatten out.
        last = Nlerp(start, end, clamp ? Mathf::Clamp01(s) : s);
        if (local)
            target->SetLocalRotation(last);
        else
            target->SetRotation(last);
        // Reports the value just written, as Euler degrees in the same space, world or local, that
        // this call works in.
        if (onValueChanged) onValueChanged(last.eulerAngles());
        co_await NextFrame();
        // The object may have been destroyed while the routine was suspended, so this test must
        // come before the next use, including the final write after the loop.
        if (!target) co_return;
    }
    // After a normal run this repeats the last step's value one frame later. With duration <= 0 it
    // is the only write, and onValueChanged is not called for it.
    if (local)
        target->SetLocalRotation(last);
    else
        target->SetRotation(last);
    if (finishedCallback) finishedCallback();
}

Routine CoroutineUtils::Rotate(Transform* object, Vector3 targetRot, float rotationSpeed, TweenEase easeSource,
                               Callback<Vector3> onValueChanged, Action finishedCallback, bool unscaledTime) {
    const EaseFunction ease = easeSource.Resolve();
    Ref<Transform> target(object);
    if (!target) co_return;
    // Both ends are fixed when the routine first runs; each step blends between them rather than
    // turning the object from where it is, so rounding does not build up.
    const Quaternion from = target->rotation();
    const Quaternion to = Quaternion::Euler(targetRot);
    float progress = 0.0f;
    while (true) {
        // The first pass runs at progress 0, before any time has passed. The eased value is always
        // cut to 0 to 1, so unlike RotateTo this turn cannot overshoot.
        target->SetRotation(Quaternion::Slerp(from, to, Mathf::Clamp01(ease(progress))));
        // The rotation is read back from the transform, unlike in RotateToInternal, which reports
        // its own computed value.
        if (onValueChanged) onValueChanged(target->rotation().eulerAngles());
        co_await NextFrame();
        if (!target) co_return;
        // Time is added after the wait, so it is the new frame's. With speed 2 and frames of 0.2,
        // progress goes 0, 0.4, 0.8, 1.2: three blended steps, then the loop ends.
        progress += FrameTime(unscaledTime) * rotationSpeed;
        if (progress >= 1.0f) break;
    }
    // Lands exactly on the target whatever the curve gives near 1. This write is not reported
    // through onValueChanged; only finishedCallback follows.
    target->SetRotation(to);
    if (finishedCallback) finishedCallback();
}

// ---------------------------------------------------------------- plain values

Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                  Callback<float> valueChangedCallback, TweenEase ease, Action finishedCallback,
                                  bool clamp, bool unscaledTime) {
    // The target holds just the callback and no scene object, so callers whose callback touches an
    // object must make sure it outlives the routine or stop the routine first.
    return DurationTween<float>(startValue, endValue, duration, ease,
                                ValueTarget<float>{std::move(valueChangedCallback)}, std::move(finishedCallback), clamp,
                                unscaledTime);
}

Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                  Callback<float> valueChangedCallback, Action finishedCallback, TweenEase ease,
                                  bool clamp, bool unscaledTime) {
    // Passing the ease in fifth place selects the overload above. Keeping this function's own
    // argument order here would make it call itself without end.
    return LerpFloat(startValue, endValue, duration, std::move(valueChangedCallback), ease, std::move(finishedCallback),
                     clamp, unscaledTime);
}

Routine CoroutineUtils::LerpVector(Vector3 startValue, Vector3 endValue, float duration,
                                   Callback<Vector3> valueChangedCallback, TweenEase ease, Action finishedCallback,
                                   bool clamp, bool unscaledTime) {
    // Same path as LerpFloat, with the blend done on a Vector3.
    return DurationTween<Vector3>(startValue, endValue, duration, ease,
                                  ValueTarget<Vector3>{std::move(valueChangedCallback)}, std::move(finishedCallback),
                                  clamp, unscaledTime);
}

Routine CoroutineUtils::LerpColour(Color startColour, Color endColour, float duration,
                                   Callback<Color> valueChangedCallback, TweenEase ease, Action finishedCallback,
                                   bool clamp, bool unscaledTime) {
    // All four channels are blended, alpha included; LerpAlpha relies on this by giving both ends
    // the same red, green and blue.
    return DurationTween<Color>(startColour, endColour, duration, ease,
                                ValueTarget<Color>{std::move(valueChangedCallback)}, std::move(finishedCallback), clamp,
                                unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(Color color, float startAlpha, float endAlpha, float duration,
                                  Callback<Color> valueChangedCallback, TweenEase ease, Action finishedCallback,
                                  bool clamp, bool unscaledTime) {
    // For colour (1, 0, 0, 0.3) and alphas 0 to 1, the ends are (1, 0, 0, 0) and (1, 0, 0, 1), so
    // only the alpha changes and the callback still gets a full colour.
    return LerpColour(WithAlpha(color, startAlpha), WithAlpha(color, endAlpha), duration,
                      std::move(valueChangedCallback), ease, std::move(finishedCallback), clamp, unscaledTime);
}

// ---------------------------------------------------------------- colours and alphas of targets

namespace {

// These setters are the only part that differs between the object tweens; MakeObjectTarget
// combines one with the object and its callback.
auto SetGraphicColour = [](Graphic* g, const Color& c) { g->SetColor(c); };
auto SetRendererMaterialColour = [](Renderer* r, const Color& c) {
    // The material is looked up at each write, so a material swapped in during the tween receives
    // the later steps. A renderer without one is passed over.
    if (Material* m = r->material()) m->SetColor(c);
};
auto SetSpriteColour = [](SpriteRenderer* s, const Color& c) { s->SetColor(c); };
auto SetGroupAlpha = [](CanvasGroup* g, float a) { g->SetAlpha(a); };

// A material is not a scene object: the routine holds it (shared) and reports through R.
template <class R>
struct MaterialTarget {
    // Shared ownership keeps the pointer valid between steps even if the renderer that supplied it
    // is destroyed.
    std::shared_ptr<Material> material;
    std::function<void(R)> report;
    bool Write(const Color& c) {
        // A null material is reported as false before anything is written or called back.
        if (!material) return false;
        material->SetColor(c);
        if (report) {
            // Decided at compile time, because report takes a different parameter type for each R:
            // float receives the alpha alone, otherwise the whole colour goes out.
            if constexpr (std::is_same_v<R, float>)
                report(c.a);
            else
                report(c);
        }
        return true;
    }
    // Writes nothing, so the colour of the last step stays; the result only says whether there is
    // a material.
    bool End(const Color&) { return material != nullptr; }
};

// White stands in when there is no renderer or no material, so the alpha tweens can build their
// two ends without a separate null path.
Color RendererColour(Renderer* renderer) {
    Material* m = renderer ? renderer->material() : nullptr;
    return m ? m->color() : Color::white();
}

// Returns shared ownership of the renderer's own instance, or null without a renderer. The order
// matters: taking the shared pointer first could hand out a material that other renderers use too.
std::shared_ptr<Material> OwnMaterial(Renderer* renderer) {
    if (!renderer) return nullptr;
    renderer->material();  // makes the renderer's own instance
    return renderer->sharedMaterialPtr();
}

// Common path for the tweens that hold a material. R sets what the callback receives: Color for
// the colour tweens, float for the alpha one.
template <class R>
Routine MaterialColour(std::shared_ptr<Material> material, Color startColour, Color endColour, float duration,
                       TweenEase ease, std::function<void(R)> onValueChanged, CoroutineUtils::Action finishedCallback,
                       bool clamp, bool unscaledTime) {
    return DurationTween<Color>(startColour, endColour, duration, ease,
                                MaterialTarget<R>{std::move(material), std::move(onValueChanged)},
                                std::move(finishedCallback), clamp, unscaledTime);
}

}  // namespace

Routine CoroutineUtils::LerpGraphicColour(Graphic* graphic, Color startColour, Color endColour, float duration,
                                          TweenEase ease, Callback<Color> onValueChanged, Action finishedCallback,
                                          bool clamp, bool unscaledTime) {
    // The two template types are what is written and what is reported, both Color here; the alpha
    // version for graphics uses Color and float.
    return DurationTween<Color>(startColour, endColour, duration, ease,
                                MakeObjectTarget<Color, Color>(graphic, SetGraphicColour, std::move(onValueChanged)),
                                std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpSpriteColour(SpriteRenderer* sprite, Color startColour, Color endColour, float duration,
                                         TweenEase ease, Callback<Color> onValueChanged, Action finishedCallback,
                                         bool clamp, bool unscaledTime) {
    // Differs from the graphic version only in its setter, as a SpriteRenderer has its own colour
    // rather than a Graphic's.
    return DurationTween<Color>(startColour, endColour, duration, ease,
                                MakeObjectTarget<Color, Color>(sprite, SetSpriteColour, std::move(onValueChanged)),
                                std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpMaterialColour(std::shared_ptr<Material> material, Color startColour, Color endColour,
                                           float duration, TweenEase ease, Callback<Color> onValueChanged,
                                           Action finishedCallback, bool clamp, bool unscaledTime) {
    return MaterialColour<Color>(std::move(material), startColour, endColour, duration, ease, std::move(onValueChanged),
                                 std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpRendererColour(Renderer* renderer, Color startColour, Color endColour, float duration,
                                           TweenEase ease, Callback<Color> onValueChanged, Action finishedCallback,
                                           bool clamp, bool unscaledTime) {
    // The instance is fetched at the call and the renderer is not kept, so a later material swap
    // does not redirect this tween, and destroying the renderer does not end it.
    return MaterialColour<Color>(OwnMaterial(renderer), startColour, endColour, duration, ease,
                                 std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(Graphic* graphic, float startAlpha, float endAlpha, float duration, TweenEase ease,
                                  Callback<float> onValueChanged, Action finishedCallback, bool clamp,
                                  bool unscaledTime) {
    // Red, green and blue are the graphic's as they are now, not when the routine starts.
    const Color colour = graphic ? graphic->color() : Color::white();
    // Both ends share the colour read above, so a tint applied by other code during the fade is
    // overwritten at the next step.
    return DurationTween<Color>(WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha), duration, ease,
                                MakeObjectTarget<Color, float>(graphic, SetGraphicColour, std::move(onValueChanged)),
                                std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(std::shared_ptr<Material> material, float startAlpha, float endAlpha, float duration,
                                  TweenEase ease, Callback<float> onValueChanged, Action finishedCallback, bool clamp,
                                  bool unscaledTime) {
    // The colour must be read before the call below, which moves the pointer away and leaves this
    // parameter empty.
    const Color colour = material ? material->color() : Color::white();
    return MaterialColour<float>(std::move(material), WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha),
                                 duration, ease, std::move(onValueChanged), std::move(finishedCallback), clamp,
                                 unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(Renderer* renderer, float startAlpha, float endAlpha, float duration, TweenEase ease,
                                  Callback<float> onValueChanged, Action finishedCallback, bool clamp,
                                  bool unscaledTime) {
    // Red, green and blue are fixed at the call, while the setter finds the material at each step.
    // If the material is swapped midway, the new one gets the old one's tint.
    const Color colour = RendererColour(renderer);
    return DurationTween<Color>(
        WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha), duration, ease,
        MakeObjectTarget<Color, float>(renderer, SetRendererMaterialColour, std::move(onValueChanged)),
        std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(CanvasGroup* group, float startAlpha, float endAlpha, float duration, TweenEase ease,
                                  Callback<float> onValueChanged, Action finishedCallback, bool clamp,
                                  bool unscaledTime) {
    // A canvas group has a plain alpha, so the tween runs on floats, with no colour to read or
    // preserve, and reports the same number it writes.
    return DurationTween<float>(startAlpha, endAlpha, duration, ease,
                                MakeObjectTarget<float, float>(group, SetGroupAlpha, std::move(onValueChanged)),
                                std::move(finishedCallback), clamp, unscaledTime);
}

}  // namespace VTCore::Utils
