#pragma once
// What a UI component tells layout groups and size fitters about the size it wants. Values
// below zero mean "no opinion"; the element with the highest priority on an object wins.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before sizes are read: horizontal first, then vertical (heights may
    // depend on the widths just assigned).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() { return -1.0f; }
    virtual float preferredWidth() { return -1.0f; }
    virtual float flexibleWidth() { return -1.0f; }
    virtual float minHeight() { return -1.0f; }
    virtual float preferredHeight() { return -1.0f; }
    virtual float flexibleHeight() { return -1.0f; }
    virtual int layoutPriority() { return 0; }
    // Whether the element currently takes part (enabled and active).
    virtual bool layoutActive() = 0;
};

}  // namespace engine
