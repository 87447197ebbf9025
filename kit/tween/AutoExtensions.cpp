#include "kit/tween/AutoExtensions.h"

#include "kit/tween/CoroutineHelper.h"

using namespace engine;

namespace VTCore::Utils {

AutoExtensions::Handle AutoExtensions::Start(Routine routine) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return {};
    return host->Run(std::move(routine));
}

AutoExtensions::Handle AutoExtensions::AutoMoveTo(Transform* object, Vector3 origin, Vector3 target, float duration,
                                                  Ease ease, Callback<Vector3> onValueChanged, Action finishedCallback,
                                                  bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::MoveTo(object, origin, target, duration, ease, std::move(onValueChanged),
                                        std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoMoveTo(Transform* object, Vector3 origin, Vector3 target, float duration,
                                                  Curve curve, Callback<Vector3> onValueChanged,
                                                  Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::MoveTo(object, origin, target, duration, curve, std::move(onValueChanged),
                                        std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoMoveToLocal(Transform* object, Vector3 origin, Vector3 target,
                                                       float duration, Ease ease, Callback<Vector3> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::MoveToLocal(object, origin, target, duration, ease, std::move(onValueChanged),
                                             std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoMoveToLocal(Transform* object, Vector3 origin, Vector3 target,
                                                       float duration, Curve curve, Callback<Vector3> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::MoveToLocal(object, origin, target, duration, curve, std::move(onValueChanged),
                                             std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoScaleTo(Transform* object, Vector3 startScale, Vector3 endScale,
                                                   float duration, Ease ease, Callback<Vector3> onValueChanged,
                                                   Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::ScaleTo(object, startScale, endScale, duration, ease, std::move(onValueChanged),
                                         std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoScaleTo(Transform* object, Vector3 startScale, Vector3 endScale,
                                                   float duration, Curve curve, Callback<Vector3> onValueChanged,
                                                   Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::ScaleTo(object, startScale, endScale, duration, curve, std::move(onValueChanged),
                                         std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotate(Transform* object, Vector3 targetRot, float rotationSpeed, Ease ease,
                                                  Callback<Vector3> onValueChanged, Action finishedCallback,
                                                  bool unscaledTime) {
    return Start(CoroutineUtils::Rotate(object, targetRot, rotationSpeed, ease, std::move(onValueChanged),
                                        std::move(finishedCallback), unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotate(Transform* object, Vector3 targetRot, float rotationSpeed,
                                                  Curve curve, Callback<Vector3> onValueChanged,
                                                  Action finishedCallback, bool unscaledTime) {
    return Start(CoroutineUtils::Rotate(object, targetRot, rotationSpeed, curve, std::move(onValueChanged),
                                        std::move(finishedCallback), unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotateTo(Transform* object, Vector3 targetRot, float duration, Ease ease,
                                                    Callback<Vector3> onValueChanged, Action finishedCallback,
                                                    bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::RotateTo(object, targetRot, duration, ease, std::move(onValueChanged),
                                          std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotateTo(Transform* object, Vector3 targetRot, float duration, Curve curve,
                                                    Callback<Vector3> onValueChanged, Action finishedCallback,
                                                    bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::RotateTo(object, targetRot, duration, curve, std::move(onValueChanged),
                                          std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotateToLocal(Transform* object, Vector3 targetRot, float duration,
                                                         Ease ease, Callback<Vector3> onValueChanged,
                                                         Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::RotateToLocal(object, targetRot, duration, ease, std::move(onValueChanged),
                                               std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotateToLocal(Transform* object, Vector3 targetRot, float duration,
                                                         Curve curve, Callback<Vector3> onValueChanged,
                                                         Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::RotateToLocal(object, targetRot, duration, curve, std::move(onValueChanged),
                                               std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(Graphic* graphic, Color startColour, Color endColour,
                                                        float duration, Ease ease, Callback<Color> onValueChanged,
                                                        Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpGraphicColour(graphic, startColour, endColour, duration, ease,
                                                   std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                   unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(Graphic* graphic, Color startColour, Color endColour,
                                                        float duration, Curve curve, Callback<Color> onValueChanged,
                                                        Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpGraphicColour(graphic, startColour, endColour, duration, curve,
                                                   std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                   unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(std::shared_ptr<Material> material, Color startColour,
                                                        Color endColour, float duration, Ease ease,
                                                        Callback<Color> onValueChanged, Action finishedCallback,
                                                        bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpMaterialColour(std::move(material), startColour, endColour, duration, ease,
                                                    std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                    unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(std::shared_ptr<Material> material, Color startColour,
                                                        Color endColour, float duration, Curve curve,
                                                        Callback<Color> onValueChanged, Action finishedCallback,
                                                        bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpMaterialColour(std::move(material), startColour, endColour, duration, curve,
                                                    std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                    unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(Renderer* renderer, Color startColour, Color endColour,
                                                        float duration, Ease ease, Callback<Color> onValueChanged,
                                                        Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, ease,
                                                    std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                    unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(Renderer* renderer, Color startColour, Color endColour,
                                                        float duration, Curve curve, Callback<Color> onValueChanged,
                                                        Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, curve,
                                                    std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                    unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(Graphic* graphic, float startAlpha, float endAlpha,
                                                       float duration, Ease ease, Callback<float> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(graphic, startAlpha, endAlpha, duration, ease, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(Graphic* graphic, float startAlpha, float endAlpha,
                                                       float duration, Curve curve, Callback<float> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(graphic, startAlpha, endAlpha, duration, curve, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(std::shared_ptr<Material> material, float startAlpha,
                                                       float endAlpha, float duration, Ease ease,
                                                       Callback<float> onValueChanged, Action finishedCallback,
                                                       bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, ease,
                                           std::move(onValueChanged), std::move(finishedCallback), clamp,
                                           unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(std::shared_ptr<Material> material, float startAlpha,
                                                       float endAlpha, float duration, Curve curve,
                                                       Callback<float> onValueChanged, Action finishedCallback,
                                                       bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, curve,
                                           std::move(onValueChanged), std::move(finishedCallback), clamp,
                                           unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(Renderer* renderer, float startAlpha, float endAlpha,
                                                       float duration, Ease ease, Callback<float> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(renderer, startAlpha, endAlpha, duration, ease, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(Renderer* renderer, float startAlpha, float endAlpha,
                                                       float duration, Curve curve, Callback<float> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(renderer, startAlpha, endAlpha, duration, curve, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(CanvasGroup* group, float startAlpha, float endAlpha,
                                                       float duration, Ease ease, Callback<float> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(group, startAlpha, endAlpha, duration, ease, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpAlphaTo(CanvasGroup* group, float startAlpha, float endAlpha,
                                                       float duration, Curve curve, Callback<float> onValueChanged,
                                                       Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpAlpha(group, startAlpha, endAlpha, duration, curve, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(SpriteRenderer* sprite, Color startColour, Color endColour,
                                                        float duration, Ease ease, Callback<Color> onValueChanged,
                                                        Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpSpriteColour(sprite, startColour, endColour, duration, ease,
                                                  std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                  unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoLerpColourTo(SpriteRenderer* sprite, Color startColour, Color endColour,
                                                        float duration, Curve curve, Callback<Color> onValueChanged,
                                                        Action finishedCallback, bool clamp, bool unscaledTime) {
    return Start(CoroutineUtils::LerpSpriteColour(sprite, startColour, endColour, duration, curve,
                                                  std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                  unscaledTime));
}

}  // namespace VTCore::Utils
