#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle by anchors and pivot.
//
// The element's Transform stays the truth for drawing: its localPosition is the pivot's offset
// from the parent's pivot (in the parent's units), so a canvas root at the screen centre makes
// transform()->position() read screen pixels. Code may move either side: a change made through
// the Transform (SetPosition, a tween) is folded back into anchoredPosition the next time the
// rectangle is read or laid out.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Screen.h"

namespace engine {

class UINode;

class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() {
        Sync();
        return m_anchorMin;
    }
    Vector2 anchorMax() {
        Sync();
        return m_anchorMax;
    }
    Vector2 anchoredPosition() {
        Sync();
        return m_anchoredPosition;
    }
    Vector2 sizeDelta() {
        Sync();
        return m_sizeDelta;
    }
    Vector2 pivot() {
        Sync();
        return m_pivot;
    }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetPivot(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin();
    Vector2 offsetMax();
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // anchoredPosition plus the Transform's z, the way 3D code reads it.
    Vector3 anchoredPosition3D();

    // The rectangle in local space: its origin is the pivot.
    Rect rect();
    Vector2 size() {
        Rect r = rect();
        return {r.width, r.height};
    }
    // Corners counter-clockwise from bottom-left, in local space / in world (screen) space.
    void GetLocalCorners(Vector3 (&corners)[4]);
    void GetWorldCorners(Vector3 (&corners)[4]);

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this side of the element to one parent edge, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors (0,0)-(1,1) with zero offsets: fills the parent.
    void Stretch();

    RectTransform* parentRect() const;
    Rect parentLocalRect() const;

    // Folds a Transform move into anchoredPosition and writes the layout back to the Transform.
    void Sync();
    // Writes the layout of this element and every element below it to their Transforms.
    void SyncTree();

    // The UI components on this object (cached until its component list changes).
    UINode& node();

    void Awake() override { Sync(); }

    template <class V>
    void Reflect(V& v) {
        // A live element may have been moved through its Transform: capture that before the
        // fields are read. Fields written by the visitor (a load, a copy, an animation) are the
        // truth at the next layout; a visitor that only reads changes nothing.
        if (m_synced) Sync();
        const Vector2 before[5] = {m_anchorMin, m_anchorMax, m_anchoredPosition, m_sizeDelta, m_pivot};
        v.Field("m_anchorMin", m_anchorMin);
        v.Field("m_anchorMax", m_anchorMax);
        v.Field("m_anchoredPosition", m_anchoredPosition);
        v.Field("m_sizeDelta", m_sizeDelta);
        v.Field("m_pivot", m_pivot);
        const Vector2 after[5] = {m_anchorMin, m_anchorMax, m_anchoredPosition, m_sizeDelta, m_pivot};
        for (int i = 0; i < 5; ++i)
            if (before[i].x != after[i].x || before[i].y != after[i].y) m_synced = false;
    }

private:
    Vector2 AnchorReference(const Rect& parent) const;
    // After this element's size or pivot changed, its children's anchors moved with it.
    void Changed(bool rectChanged);
    void Apply();

    Vector2 m_anchorMin{0.5f, 0.5f};      // lower-left anchor, fraction of the parent rect; default centre
    Vector2 m_anchorMax{0.5f, 0.5f};      // upper-right anchor, fraction of the parent rect; default centre
    Vector2 m_anchoredPosition;           // pivot offset from the anchor reference point, parent units
    Vector2 m_sizeDelta{100.0f, 100.0f};  // size minus the anchors' span, parent units; default 100x100
    Vector2 m_pivot{0.5f, 0.5f};          // fraction of own rect that is the local origin; default centre

    bool m_synced = false;                           // m_syncedLocal is what this element last wrote to its Transform
    Vector3 m_syncedLocal;                           // localPosition written by the last layout
    std::unique_ptr<UINode> m_node;                  // component cache for the layout and drawing walks
    mutable const Component* m_parentKey = nullptr;  // parent Transform m_parentRect was found on
    mutable Ref<RectTransform> m_parentRect;         // that parent's RectTransform
};

}  // namespace engine
