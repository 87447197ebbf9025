#pragma once
// Building UI in code: objects that carry a RectTransform, parented to another UI element with
// their layout kept, on the "UI" layer.
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

class UI {
public:
    static constexpr int kLayer = 5;  // the "UI" layer

    // A new object with a RectTransform under `parent` (none: a scene root).
    static GameObject* CreateObject(const std::string& name, RectTransform* parent = nullptr);
    // Same, with anchors, pivot, anchored position and size delta set.
    static RectTransform* CreateRect(const std::string& name, RectTransform* parent, Vector2 anchorMin,
                                     Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
                                     Vector2 pivot = {0.5f, 0.5f});
    // A screen-overlay canvas with a scaler (constant pixel size) and a raycaster.
    static Canvas* CreateCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
};

}  // namespace engine
