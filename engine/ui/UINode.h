#pragma once
// The UI components of one object, found once and kept until the object's component list
// changes, so the per-frame layout and drawing walks need no type lookups.
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class GameObject;
class Graphic;
class GraphicRaycaster;
class ILayoutElement;
class IMeshModifier;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;
class SafeArea;

class UINode {
public:
    // Re-reads the components when the list is not the one seen last time.
    void Refresh(const GameObject* object);

    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<Mask*> masks;
    std::vector<RectMask2D*> rectMasks;
    std::vector<IMeshModifier*> modifiers;
    std::vector<ILayoutElement*> layoutElements;
    std::vector<LayoutElement*> layoutElementComponents;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<ContentSizeFitter*> fitters;
    std::vector<SafeArea*> safeAreas;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;

private:
    // Each component with its registered type name: a new component at a freed address still differs.
    std::vector<std::pair<const Component*, const char*>> m_fingerprint;
    bool m_valid = false;
};

}  // namespace engine
