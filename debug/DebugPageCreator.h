#pragma once
// Adds the standard pages to the debug menu on the same object, on its first activation:
// "Core", "Debug Menu", "Debugger Settings", "Logger", "Graphics", "Device Info", and the
// scene "Inspector".
#include "engine/core/Behaviour.h"

namespace VTDebug::DebugMenu {

class DebugPageCreator : public engine::Behaviour {
public:
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace VTDebug::DebugMenu
