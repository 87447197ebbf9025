#include "engine/ui/LayoutRebuilder.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UINode.h"

namespace engine {

namespace {

// One element of a tree flattened in depth-first order: its subtree is the entries up to `end`.
struct FlatNode {
    RectTransform* rect = nullptr;
    size_t end = 0;  // index past the last entry of this element's subtree
};
using FlatTree = std::vector<FlatNode>;

// Flattens the tree once per rebuild, so the five passes below look up each element's
// RectTransform once instead of each. Like the Transform tree, an object without a RectTransform
// ends its branch; inactive elements are kept (their rects are still synced) and skipped by the
// passes when they reach them.
void Flatten(RectTransform* rt, FlatTree& out) {
    size_t index = out.size();
    out.push_back({rt, 0});
    const auto& children = rt->transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* c = children[i]->gameObject()->GetComponent<RectTransform>()) Flatten(c, out);
    out[index].end = out.size();
}

template <class F>
void ForChildren(const FlatTree& tree, size_t index, F&& f) {
    for (size_t i = index + 1; i < tree[index].end; i = tree[i].end)
        if (tree[i].rect->gameObject()->activeInHierarchy()) f(i);
}

void ApplySafeAreas(const FlatTree& tree, size_t index) {
    for (SafeArea* s : tree[index].rect->node().safeAreas)
        if (s->isActiveAndEnabled()) s->Apply();
    ForChildren(tree, index, [&tree](size_t c) { ApplySafeAreas(tree, c); });
}

void CalculateInputs(const FlatTree& tree, size_t index, int axis) {
    ForChildren(tree, index, [&tree, axis](size_t c) { CalculateInputs(tree, c, axis); });
    for (ILayoutElement* e : tree[index].rect->node().layoutElements) {
        if (!e->layoutActive()) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayout(const FlatTree& tree, size_t index, int axis) {
    UINode& n = tree[index].rect->node();
    for (ContentSizeFitter* f : n.fitters)
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
    for (LayoutGroup* g : n.layoutGroups) {
        if (!g->isActiveAndEnabled()) continue;
        if (axis == 0)
            g->SetLayoutHorizontal();
        else
            g->SetLayoutVertical();
    }
    ForChildren(tree, index, [&tree, axis](size_t c) { SetLayout(tree, c, axis); });
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    // Layout runs several times a frame: the trees keep their memory. One per nesting level, for
    // a layout callback that rebuilds another tree.
    static thread_local std::vector<std::unique_ptr<FlatTree>> trees;
    static thread_local size_t depth = 0;
    if (trees.size() <= depth) trees.push_back(std::make_unique<FlatTree>());
    FlatTree& tree = *trees[depth];
    tree.clear();
    Flatten(root, tree);
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    // What SyncTree does, in the same order.
    for (const FlatNode& n : tree) n.rect->Sync();
    ApplySafeAreas(tree, 0);
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(tree, 0, axis);
        SetLayout(tree, 0, axis);
    }
}

}  // namespace engine
