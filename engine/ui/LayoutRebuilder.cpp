#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UINode.h"

namespace engine {

namespace {

template <class F>
void ForChildren(Transform* t, F&& f) {
    // Index loop: layout never reparents, but stay safe if a callback does.
    for (size_t i = 0; i < t->children().size(); ++i) {
        GameObject* go = t->children()[i]->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) f(rt);
    }
}

void ApplySafeAreas(RectTransform* rt) {
    for (SafeArea* s : rt->node().safeAreas)
        if (s->isActiveAndEnabled()) s->Apply();
    ForChildren(rt->transform(), [](RectTransform* c) { ApplySafeAreas(c); });
}

void CalculateInputs(RectTransform* rt, int axis) {
    ForChildren(rt->transform(), [axis](RectTransform* c) { CalculateInputs(c, axis); });
    for (ILayoutElement* e : rt->node().layoutElements) {
        if (!e->layoutActive()) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayout(RectTransform* rt, int axis) {
    UINode& n = rt->node();
    for (ContentSizeFitter* f : n.fitters)
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
    for (LayoutGroup* g : n.layoutGroups) {
        if (!g->isActiveAndEnabled()) continue;
        if (axis == 0)
            g->SetLayoutHorizontal();
        else
            g->SetLayoutVertical();
    }
    ForChildren(rt->transform(), [axis](RectTransform* c) { SetLayout(c, axis); });
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    root->SyncTree();
    ApplySafeAreas(root);
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayout(root, axis);
    }
}

}  // namespace engine
