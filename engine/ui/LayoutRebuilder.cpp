#include "engine/ui/LayoutRebuilder.h"

#include <memory>
#include <unordered_map>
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
    UINode* node = nullptr;  // rect's component cache, refreshed when the tree was flattened
    size_t end = 0;          // index past the last entry of this element's subtree
};
using FlatTree = std::vector<FlatNode>;

// Flattens the tree, so the five passes below look up each element's RectTransform and UI
// components once instead of each. Like the Transform tree, an object without a RectTransform
// ends its branch; inactive elements are kept (their rects are still synced) and skipped by the
// passes when they reach them.
void Flatten(RectTransform* rt, FlatTree& out) {
    size_t index = out.size();
    out.push_back({rt, &rt->node(), 0});
    const auto& children = rt->transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* c = children[i]->gameObject()->GetComponent<RectTransform>()) Flatten(c, out);
    out[index].end = out.size();
}

// What a flattened tree was made from: every object of the Transform subtree in depth-first order
// with its child count, then its components with their type names (a new component at a freed
// address still differs). While it reads the same, the flattened tree and its UI component caches
// are what flattening again would give, and comparing needs no type lookups.
struct Mark {
    const void* key = nullptr;
    const void* value = nullptr;
};
using Fingerprint = std::vector<Mark>;

void Record(const Transform* t, Fingerprint& out) {
    const auto& children = t->children();
    out.push_back({t->gameObject(), reinterpret_cast<const void*>(children.size())});
    for (const auto& c : t->gameObject()->components()) out.push_back({c.get(), c->typeName()});
    for (const Transform* c : children) Record(c, out);
}

bool Matches(const Transform* t, const Fingerprint& fp, size_t& at) {
    const auto& children = t->children();
    const auto& components = t->gameObject()->components();
    if (at + 1 + components.size() > fp.size()) return false;
    if (fp[at].key != t->gameObject() || fp[at].value != reinterpret_cast<const void*>(children.size())) return false;
    ++at;
    for (const auto& c : components) {
        if (fp[at].key != c.get() || fp[at].value != c->typeName()) return false;
        ++at;
    }
    for (const Transform* c : children)
        if (!Matches(c, fp, at)) return false;
    return true;
}

// A root's flattened tree, kept between rebuilds while its fingerprint holds.
struct CachedTree {
    Fingerprint fingerprint;
    FlatTree tree;
};

template <class F>
void ForChildren(const FlatTree& tree, size_t index, F&& f) {
    for (size_t i = index + 1; i < tree[index].end; i = tree[i].end)
        if (tree[i].rect->gameObject()->activeInHierarchy()) f(i);
}

void ApplySafeAreas(const FlatTree& tree, size_t index) {
    for (SafeArea* s : tree[index].node->safeAreas)
        if (s->isActiveAndEnabled()) s->Apply();
    ForChildren(tree, index, [&tree](size_t c) { ApplySafeAreas(tree, c); });
}

void CalculateInputs(const FlatTree& tree, size_t index, int axis) {
    ForChildren(tree, index, [&tree, axis](size_t c) { CalculateInputs(tree, c, axis); });
    for (ILayoutElement* e : tree[index].node->layoutElements) {
        if (!e->layoutActive()) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayout(const FlatTree& tree, size_t index, int axis) {
    UINode& n = *tree[index].node;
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
    // Layout runs several times a frame over trees that seldom change shape: each root's flattened
    // tree is kept while its fingerprint holds. A layout callback that rebuilds a tree (nesting)
    // flattens it afresh into a buffer of its own level, leaving the outer tree untouched.
    static thread_local std::unordered_map<const RectTransform*, CachedTree> cached;
    static thread_local std::vector<std::unique_ptr<FlatTree>> nested;
    static thread_local size_t depth = 0;
    FlatTree* flat = nullptr;
    if (depth == 0) {
        // Roots of destroyed canvases leave entries behind; a handful of live roots is the norm.
        if (cached.size() > 64 && cached.find(root) == cached.end()) cached.clear();
        CachedTree& c = cached[root];
        size_t at = 0;
        const Transform* top = root->transform();
        if (c.fingerprint.empty() || !Matches(top, c.fingerprint, at) || at != c.fingerprint.size()) {
            c.fingerprint.clear();
            Record(top, c.fingerprint);
            c.tree.clear();
            Flatten(root, c.tree);
        }
        flat = &c.tree;
    } else {
        if (nested.size() < depth) nested.push_back(std::make_unique<FlatTree>());
        flat = nested[depth - 1].get();
        flat->clear();
        Flatten(root, *flat);
    }
    const FlatTree& tree = *flat;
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
