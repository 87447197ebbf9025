#pragma once
// Runs layout over a UI tree: safe areas first, then per axis (horizontal, then vertical, since
// heights of wrapped text depend on widths) every layout element reports its sizes bottom-up and
// content size fitters and layout groups apply them top-down.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void Rebuild(RectTransform* root);
    // Lays out the tree under `rect` now, for code that reads sizes right after changing content.
    static void ForceRebuildLayoutImmediate(RectTransform* rect) { Rebuild(rect); }
};

}  // namespace engine
