/*
 * Keeps the enabled canvases of the current world and runs layout, drawing and hit testing over
 * them. Build and Raycast both send the sorted canvases through one Walker, each with its own
 * callback, so what is hit follows the same order, matrices and clips as what is drawn. Build lays
 * out first; Raycast runs no layout and relies on the last UpdateLayout. The state lives in the
 * world's module data, and without a world the entry points do nothing or return empty results.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace engine {

namespace {

struct UIState {
    std::vector<Canvas*> canvases;  // enabled canvases in the order they were enabled
    EventSystem events;
};

UIState* State() {
    World* w = World::Current();
    return w ? w->ModuleData<UIState>("ui") : nullptr;
}

struct Registrar {
    Registrar() {
        World::RegisterModule({"ui",
                               [](World& w) {
                                   w.SetModuleData("ui", std::make_shared<UIState>());
                                   // After input (order -1000) so pointers are this frame's.
                                   w.AddHook(FramePhase::FrameBegin, [] {
                                       // Layout goes first so that event handling works with
                                       // up-to-date rectangles.
                                       UISystem::UpdateLayout();
                                       if (EventSystem* e = UISystem::eventSystem()) e->Process();
                                   });
                                   // After animators moved UI, before LateUpdate reads rects.
                                   w.AddHook(
                                       FramePhase::Animation, [] { UISystem::UpdateLayout(); }, 1000);
                               },
                               nullptr, 100});
    }
} g_registrar;

Matrix4x4 LocalMatrix(Transform* t) { return Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()); }

Matrix4x4 ParentMatrix(Transform* t) { return t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity(); }

// The screen-aligned bounds of an element's rectangle under matrix m.
Rect ScreenBounds(RectTransform* rt, const Matrix4x4& m) {
    Rect r = rt->rect();
    Vector3 c[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
        Vector3 s = m.MultiplyPoint3x4(p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Clamping turns disjoint rectangles into an empty one: x ranges 0..10 and 20..30 give x0 =
    // 20, x1 = 10 and width 0, not -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Clip {
    bool on = false;
    Rect rect;
    // The first mask sets the rectangle and each nested one can only shrink it.
    Clip Narrow(const Rect& r) const { return {true, on ? Intersect(rect, r) : r}; }
};

// Tree walk shared by drawing and raycasting: visits graphics in drawing order with the world
// matrix, group state and clip rectangle that apply to them.
struct Walker {
    Transform* root = nullptr;
    bool raycast = false;

    // Alpha, blocks and clip are passed by value, so what an element changes reaches its own
    // subtree but not its siblings. Graphics are reported before the children are visited, which
    // puts parents behind their children. An inactive object ends the walk for its whole subtree.
    template <class F>
    void Node(Transform* t, const Matrix4x4& parentM, float alpha, bool blocks, Clip clip, F& onGraphic) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        auto* rt = go->GetComponent<RectTransform>();
        Matrix4x4 m;
        if (rt) {
            UINode& n = rt->node();
            // Nested canvases drawn on their own, or disabled, are skipped here.
            if (t != root && n.canvas && (!n.canvas->enabled() || n.canvas->overrideSorting())) return;
            if (raycast && n.raycaster && !n.raycaster->enabled()) return;
            // Sync comes before LocalMatrix, which reads the Transform that the rectangle is
            // written to.
            rt->Sync();
            m = parentM * LocalMatrix(t);
            bool masks = false, showMaskGraphic = true;
            for (CanvasGroup* g : n.groups) {
                if (!g->enabled()) continue;
                // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or stays 0.5 when it
                // ignores parent groups. Disabled groups change nothing.
                alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
                blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
            }
            for (Mask* mk : n.masks)
                if (mk->enabled()) {
                    masks = true;
                    showMaskGraphic = showMaskGraphic && mk->showMaskGraphic();
                }
            for (RectMask2D* rm : n.rectMasks) masks = masks || rm->enabled();
            for (Graphic* g : n.graphics) {
                if (!g->enabled()) continue;
                // A mask that hides its graphic stops it from being drawn, yet the graphic can
                // still be hit by a raycast.
                if (!raycast && !showMaskGraphic) continue;
                onGraphic(*g, *rt, m, alpha, blocks, clip, n);
            }
            // Narrowed only after this object's own graphics were reported, so a mask clips its
            // children but not itself.
            if (masks) clip = clip.Narrow(ScreenBounds(rt, m));
        } else {
            // A plain object inside a canvas still carries its children.
            if (t != root && go->GetComponent<Canvas>()) return;
            m = parentM * LocalMatrix(t);
        }
        for (size_t i = 0; i < t->children().size(); ++i) Node(t->children()[i], m, alpha, blocks, clip, onGraphic);
    }

    template <class F>
    void Walk(Canvas* canvas, F& onGraphic) {
        root = canvas->transform();
        GameObject* parent = root->parent() ? root->parent()->gameObject() : nullptr;
        // A nested canvas drawn on its own still fades and gates with the groups above it.
        float alpha = parent ? CanvasGroup::EffectiveAlpha(parent) : 1.0f;
        bool blocks = parent ? CanvasGroup::EffectiveBlocksRaycasts(parent) : true;
        // The clip starts off, so masks above a nested canvas that is drawn on its own do not cut
        // it, although the groups above still apply.
        Node(root, ParentMatrix(root), alpha, blocks, Clip{}, onGraphic);
    }
};

}  // namespace

void UISystem::RegisterCanvas(Canvas* canvas) {
    UIState* s = State();
    if (!s || !canvas) return;
    // Registering twice keeps a single entry, so a canvas is not drawn twice.
    if (std::find(s->canvases.begin(), s->canvases.end(), canvas) == s->canvases.end()) s->canvases.push_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    UIState* s = State();
    if (!s) return;
    s->canvases.erase(std::remove(s->canvases.begin(), s->canvases.end(), canvas), s->canvases.end());
}

EventSystem* UISystem::eventSystem() {
    UIState* s = State();
    return s ? &s->events : nullptr;
}

namespace {
void CollectSortedCanvases(std::vector<Canvas*>& out);
}  // namespace

std::vector<Canvas*> UISystem::SortedCanvases() {
    std::vector<Canvas*> out;
    CollectSortedCanvases(out);
    return out;
}

namespace {
void CollectSortedCanvases(std::vector<Canvas*>& out) {
    out.clear();
    UIState* s = State();
    if (!s) return;
    for (Canvas* c : s->canvases) {
        if (!c->isActiveAndEnabled() || !c->sortsOnItsOwn()) continue;
        // A disabled canvas above hides the nested ones too.
        bool hidden = false;
        // Every ancestor is checked up to the root, and the search stops at the first disabled
        // canvas.
        for (Transform* t = c->transform()->parent(); t && !hidden; t = t->parent())
            if (auto* p = t->gameObject()->GetComponent<Canvas>()) hidden = !p->enabled();
        if (!hidden) out.push_back(c);
    }
    // A stable insertion sort: a handful of canvases, and unlike std::stable_sort no buffer to allocate.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison keeps equal orders in the order they were enabled: 2, 0, 2 becomes
        // 0, 2, 2 with the two 2s unswapped.
        for (; j > 0 && c->sortingOrder() < out[j - 1]->sortingOrder(); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}
}  // namespace

void UISystem::UpdateLayout() {
    UIState* s = State();
    if (!s) return;
    // Layout runs several times a frame; the list keeps its memory.
    static thread_local std::vector<Canvas*> roots;
    roots.clear();
    // Roots are gathered before any rebuild, so a canvas registered or removed during layout does
    // not invalidate this loop's iterators.
    for (Canvas* c : s->canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        c->FitToScreen();
        LayoutRebuilder::Rebuild(c->rectTransform());
    }
}

void UISystem::Build(UIDrawList& out) {
    out.Clear();
    if (!State()) return;
    UpdateLayout();
    // Kept between frames: once sizes have settled, a build allocates nothing.
    static thread_local UIMesh mesh;
    static thread_local std::vector<Canvas*> sorted;
    auto emit = [&](Graphic& g, RectTransform&, const Matrix4x4& m, float alpha, bool, const Clip& clip, UINode& n) {
        Color dc = g.drawColor();
        // Fully transparent graphics are dropped before their mesh is built.
        if (dc.a * alpha <= 0.0f) return;
        mesh.Clear();
        g.PopulateMesh(mesh);
        // The draw colour goes in before the modifiers run, so they see final vertex colours apart
        // from the group alpha, which is applied per quad further down.
        for (auto& q : mesh.quads) q.color = q.color * dc;
        for (IMeshModifier* mm : n.modifiers)
            if (mm->modifierActive()) mm->ModifyMesh(mesh);
        for (const UIQuad& q : mesh.quads) {
            Vector2 p[4];
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int i = 0; i < 4; ++i) {
                Vector3 s = m.MultiplyPoint3x4({q.position[i].x, q.position[i].y, 0.0f});
                p[i] = {s.x, s.y};
                x0 = std::min(x0, s.x);
                y0 = std::min(y0, s.y);
                x1 = std::max(x1, s.x);
                y1 = std::max(y1, s.y);
            }
            // Tests the quad's screen bounds only; a quad partly inside is kept whole and left to
            // the command's clip rectangle.
            if (clip.on && !clip.rect.Overlaps({x0, y0, x1 - x0, y1 - y0})) continue;
            Color c = q.color;
            c.a *= alpha;
            if (c.a <= 0.0f) continue;
            out.AddQuad(p, q.uv, c, q.texture, q.alphaTexture, clip.on ? &clip.rect : nullptr);
        }
    };
    Walker w;
    CollectSortedCanvases(sorted);
    for (Canvas* c : sorted) w.Walk(c, emit);
}

void UISystem::Raycast(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    if (!State()) return;
    struct Hit {
        RaycastResult r;
        int canvasIndex;
    };
    std::vector<Hit> hits;
    int canvasIndex = 0;
    int depth = 0;
    int order = 0;
    auto test = [&](Graphic& g, RectTransform& rt, const Matrix4x4& m, float, bool blocks, const Clip& clip, UINode&) {
        // Counted before any test, so a graphic's depth is its drawing position within the canvas
        // even when the graphics before it are rejected.
        int d = depth++;
        if (!blocks || !g.raycastTarget()) return;
        if (clip.on && !clip.rect.Contains(point)) return;
        // The point is taken back into the element's local space, so rotated and scaled elements
        // are tested against their true shape and not their screen bounds.
        Vector3 local = m.inverse().MultiplyPoint3x4({point.x, point.y, 0.0f});
        Vector2 lp{local.x, local.y};
        if (!rt.rect().Contains(lp) || !g.IsRaycastLocationValid(lp)) return;
        RaycastResult r;
        r.gameObject = g.gameObject();
        r.graphic = &g;
        r.sortingOrder = order;
        r.depth = d;
        r.screenPosition = point;
        hits.push_back({r, canvasIndex});
    };
    Walker w;
    w.raycast = true;
    for (Canvas* c : SortedCanvases()) {
        order = c->sortingOrder();
        // Depth restarts for each canvas, which is why the sort below compares canvasIndex first;
        // the index also separates canvases with equal sorting orders.
        depth = 0;
        w.Walk(c, test);
        ++canvasIndex;
    }
    // Topmost first: the canvas drawn last, then the graphic drawn last in it.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.r.depth > b.r.depth;
    });
    for (auto& h : hits) out.push_back(h.r);
}

}  // namespace engine
