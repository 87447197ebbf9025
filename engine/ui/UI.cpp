/*
 * Builds UI objects in layers: CreateObject makes the object with its RectTransform, and
 * CreateRect and CreateCanvas add placement or canvas components on top. A null from CreateObject
 * is passed on, so callers have to check the result.
 */
#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* UI::CreateObject(const std::string& name, RectTransform* parent) {
    GameObject* go = GameObject::Create(name);
    if (!go) return nullptr;
    go->SetLayer(kLayer);
    // The parent is attached before the RectTransform is added, so the Sync below already runs
    // under the final parent.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    // Settle the Transform now, so that code moving it before the next layout is respected.
    rt->Sync();
    return go;
}

RectTransform* UI::CreateRect(const std::string& name, RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot) {
    GameObject* go = CreateObject(name, parent);
    if (!go) return nullptr;
    // CreateObject has just added this component, so it is used without a null check.
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

Canvas* UI::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = CreateObject(name);
    if (!go) return nullptr;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

}  // namespace engine
