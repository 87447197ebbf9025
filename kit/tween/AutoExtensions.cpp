/*
 * Defines the tween starters by macro: each expands to a function that builds a CoroutineUtils
 * routine from its own arguments and passes it to Start, which runs it on the CoroutineHelper
 * host. The parameter and argument macros come in pairs that share names, so they have to change
 * together. Default arguments belong to the class declaration, not here.
 */
#include "kit/tween/AutoExtensions.h"

#include "kit/tween/CoroutineHelper.h"

using namespace engine;

namespace VTCore::Utils {

AutoExtensions::Handle AutoExtensions::Start(Routine routine) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    // The routine is dropped here without being handed to a host, and the caller gets an empty
    // handle.
    if (!host) return {};
    return host->Run(std::move(routine));
}

// Every starter runs the routine of the same arguments on the shared host. The parameter lists
// are written once per kind of tween.
#define STARTER(Starter, RoutineName, Params, Args) \
    AutoExtensions::Handle AutoExtensions::Starter Params { return Start(CoroutineUtils::RoutineName Args); }
// The outer parentheses keep the list a single macro argument despite its commas. ReportT is the
// type onValueChanged receives.
#define TWEEN_PARAMS(TargetT, ValueT, ReportT)                                                                 \
    (TargetT target, ValueT from, ValueT to, float duration, TweenEase ease, Callback<ReportT> onValueChanged, \
     Action finishedCallback, bool clamp, bool unscaledTime)
// The callbacks are moved because this is their last use; target is copied, which for a material
// adds a shared owner.
#define TWEEN_ARGS \
    (target, from, to, duration, ease, std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime)
#define ROTATE_TO_PARAMS                                                                                      \
    (Transform * target, Vector3 targetRot, float duration, TweenEase ease, Callback<Vector3> onValueChanged, \
     Action finishedCallback, bool clamp, bool unscaledTime)
#define ROTATE_TO_ARGS \
    (target, targetRot, duration, ease, std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime)

// Starters with the same name differ by target type, and each must match a declaration in the
// class or it will not compile. AutoRotate writes its lists out because it takes a speed and has
// no clamp.
STARTER(AutoMoveTo, MoveTo, TWEEN_PARAMS(Transform*, Vector3, Vector3), TWEEN_ARGS)
STARTER(AutoMoveToLocal, MoveToLocal, TWEEN_PARAMS(Transform*, Vector3, Vector3), TWEEN_ARGS)
STARTER(AutoScaleTo, ScaleTo, TWEEN_PARAMS(Transform*, Vector3, Vector3), TWEEN_ARGS)
STARTER(AutoRotate, Rotate,
        (Transform * target, Vector3 targetRot, float rotationSpeed, TweenEase ease, Callback<Vector3> onValueChanged,
         Action finishedCallback, bool unscaledTime),
        (target, targetRot, rotationSpeed, ease, std::move(onValueChanged), std::move(finishedCallback), unscaledTime))
STARTER(AutoRotateTo, RotateTo, ROTATE_TO_PARAMS, ROTATE_TO_ARGS)
STARTER(AutoRotateToLocal, RotateToLocal, ROTATE_TO_PARAMS, ROTATE_TO_ARGS)

STARTER(AutoLerpColourTo, LerpGraphicColour, TWEEN_PARAMS(Graphic*, Color, Color), TWEEN_ARGS)
STARTER(AutoLerpColourTo, LerpSpriteColour, TWEEN_PARAMS(SpriteRenderer*, Color, Color), TWEEN_ARGS)
STARTER(AutoLerpColourTo, LerpMaterialColour, TWEEN_PARAMS(std::shared_ptr<Material>, Color, Color), TWEEN_ARGS)
STARTER(AutoLerpColourTo, LerpRendererColour, TWEEN_PARAMS(Renderer*, Color, Color), TWEEN_ARGS)

STARTER(AutoLerpAlphaTo, LerpAlpha, TWEEN_PARAMS(Graphic*, float, float), TWEEN_ARGS)
STARTER(AutoLerpAlphaTo, LerpAlpha, TWEEN_PARAMS(std::shared_ptr<Material>, float, float), TWEEN_ARGS)
STARTER(AutoLerpAlphaTo, LerpAlpha, TWEEN_PARAMS(Renderer*, float, float), TWEEN_ARGS)
STARTER(AutoLerpAlphaTo, LerpAlpha, TWEEN_PARAMS(CanvasGroup*, float, float), TWEEN_ARGS)

#undef ROTATE_TO_ARGS
#undef ROTATE_TO_PARAMS
#undef TWEEN_ARGS
#undef TWEEN_PARAMS
#undef STARTER

}  // namespace VTCore::Utils
