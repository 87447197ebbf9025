#pragma once
// Keeps its rectangle on the screen's safe area (clear of notches and rounded corners): its
// anchors follow engine::Screen::safeArea() as fractions of the screen, with zero offsets.
// Meant for a child of a full-screen canvas.
#include "engine/core/Behaviour.h"
#include "engine/platform/Screen.h"

namespace engine {

class SafeArea : public Behaviour {
public:
    // Re-reads the safe area and re-anchors when it changed.
    void Apply();

    void OnEnable() override { Apply(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_conformX", m_conformX);
        v.Field("m_conformY", m_conformY);
    }

private:
    bool m_conformX = true;          // follow the safe area horizontally
    bool m_conformY = true;          // follow the safe area vertically
    Rect m_applied{-1, -1, -1, -1};  // last area applied, to skip unchanged frames
    int m_appliedWidth = 0;          // screen size at that time, pixels
    int m_appliedHeight = 0;
};

}  // namespace engine
