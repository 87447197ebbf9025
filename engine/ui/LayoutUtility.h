#pragma once
// Reads the sizes the layout elements on an object ask for (min, preferred, flexible), the way
// layout groups and content size fitters see them.
namespace engine {

class RectTransform;
class GameObject;

class LayoutUtility {
public:
    // axis 0 horizontal, 1 vertical.
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
    static float GetMinWidth(RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(RectTransform* r) { return GetPreferredSize(r, 1); }
    // A LayoutElement on the object asks layout groups to leave it alone.
    static bool IgnoresLayout(RectTransform* rect);
};

}  // namespace engine
