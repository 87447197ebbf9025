/*
 * Turns anchors, pivot, anchored position and size delta into the Transform's local x and y, and
 * reads outside moves back from there. Setters first sync, directly or through an offset getter,
 * so that such a move is folded in under the old layout; then they change fields and call Changed,
 * which writes the position and, if the rectangle may differ, syncs the elements below. The
 * position last written is what tells an outside move from the class's own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/UINode.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

// Creates the cache on first use and refreshes it on every call; this object keeps ownership of
// the returned node.
UINode& RectTransform::node() {
    if (!m_node) m_node = std::make_unique<UINode>();
    m_node->Refresh(gameObject());
    return *m_node;
}

RectTransform* RectTransform::parentRect() const {
    Transform* t = transform();
    Transform* p = t ? t->parent() : nullptr;
    if (!p) return nullptr;
    // The cache holds only for the same parent Transform and a live reference. A parent found
    // without a RectTransform is looked up again each time, so one added later is noticed.
    if (p == m_parentKey)
        if (RectTransform* cached = m_parentRect.get()) return cached;
    auto* r = p->GetComponent<RectTransform>();
    m_parentKey = p;
    m_parentRect = r;
    return r;
}

Rect RectTransform::parentLocalRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The point anchoredPosition is measured from: the pivot's fraction of the way between the
// anchors. With parent x -100, width 200, anchors 0 and 1 and pivot 0.25, it lies at x = -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 lo{parent.x + parent.width * m_anchorMin.x, parent.y + parent.height * m_anchorMin.y};
    Vector2 hi{parent.x + parent.width * m_anchorMax.x, parent.y + parent.height * m_anchorMax.y};
    return lo + Mul(hi - lo, m_pivot);
}

// Recomputed up the parent chain on each call. Parent width 200, anchors 0.25 to 0.75 and size
// delta 20 give width 120, and pivot 0.5 puts x at -60. Position plays no part, so no Sync is
// needed.
Rect RectTransform::rect() {
    Rect p = parentLocalRect();
    float w = p.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    float h = p.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    return {-m_pivot.x * w, -m_pivot.y * h, w, h};
}

void RectTransform::Sync() {
    Transform* t = transform();
    if (!t) return;
    // Until the first Apply, and after Reflect has changed a field, the fields are the truth and
    // the Transform's position is not read back.
    if (m_synced) {
        Vector3 local = t->localPosition();
        // Only x and y belong to the layout; a change of z is not a move.
        bool moved = local.x != m_syncedLocal.x || local.y != m_syncedLocal.y;
        // A move through the Transform (or a re-parent that kept the world position) wins:
        // the element stays where that code put it in the current layout.
        if (moved) m_anchoredPosition = Vector2(local) - AnchorReference(parentLocalRect());
    }
    // Runs even when nothing moved, because the parent's rectangle may have changed since the last
    // write.
    Apply();
}

void RectTransform::Apply() {
    Transform* t = transform();
    if (!t) return;
    Vector3 local = t->localPosition();
    Vector2 p = AnchorReference(parentLocalRect()) + m_anchoredPosition;
    if (local.x != p.x || local.y != p.y) {
        local.x = p.x;
        local.y = p.y;
        t->SetLocalPosition(local);
    }
    m_syncedLocal = local;
    m_synced = true;
}

void RectTransform::SyncTree() {
    Sync();
    Transform* t = transform();
    if (!t) return;
    for (Transform* c : t->children())
        if (auto* rt = c->GetComponent<RectTransform>()) rt->SyncTree();
}

// A change of position alone leaves the rectangle as it was, and the children's positions are
// relative to this element, so they need no walk.
void RectTransform::Changed(bool rectChanged) {
    Apply();
    if (!rectChanged) return;
    for (Transform* c : transform()->children())
        if (auto* rt = c->GetComponent<RectTransform>()) rt->SyncTree();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    m_anchorMin = v;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    m_anchorMax = v;
    Changed(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    m_anchoredPosition = v;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    // Setting the same size again skips the walk over the subtree.
    if (m_sizeDelta.x == v.x && m_sizeDelta.y == v.y) return;
    m_sizeDelta = v;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    m_pivot = v;
    Changed(true);
}

Vector3 RectTransform::anchoredPosition3D() {
    Sync();
    return {m_anchoredPosition.x, m_anchoredPosition.y, transform()->localPosition().z};
}

// With position 5, size delta 20 and pivot 0.5, the offsets are -5 here and 15 in offsetMax.
Vector2 RectTransform::offsetMin() {
    Sync();
    return m_anchoredPosition - Mul(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() {
    Sync();
    return m_anchoredPosition + Mul(m_sizeDelta, Vector2::one() - m_pivot);
}

// Moves the lower-left corner and keeps the upper-right one. From offsets -5 and 15 at pivot 0.5,
// setting 0 shrinks the size delta from 20 to 15 and shifts the position from 5 to 7.5, so
// offsetMax stays 15.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += Mul(offset, Vector2::one() - m_pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += Mul(offset, m_pivot);
    Changed(true);
}

void RectTransform::GetLocalCorners(Vector3 (&c)[4]) {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMax(), r.yMin(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMin(), r.yMax(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) {
    Sync();
    GetLocalCorners(c);
    Matrix4x4 m = transform()->localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = static_cast<int>(axis);
    Rect p = parentLocalRect();
    float parentSize = i == 0 ? p.width : p.height;
    // The anchors already supply part of the size: for size 150 in a parent 200 wide with anchors
    // half apart, the delta is 50.
    float v = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    if (m_sizeDelta[i] == v) return;
    m_sizeDelta[i] = v;
    Changed(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    m_anchorMin[i] = anchor;
    m_anchorMax[i] = anchor;
    m_sizeDelta[i] = size;
    // Measured to the pivot, and negative from the top or right edge: inset 10, size 50 and pivot
    // 0.5 give -35 there and 35 from the left or bottom.
    m_anchoredPosition[i] = end ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
    Changed(true);
}

void RectTransform::Stretch() {
    Sync();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    Changed(true);
}

}  // namespace engine
