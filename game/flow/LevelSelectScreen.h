#pragma once
#include "game/flow/Screen.h"

// Lists the levels; no behaviour of its own.
class LevelSelectScreen : public VTUserInterface::Screen {
public:
    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
    }
};
