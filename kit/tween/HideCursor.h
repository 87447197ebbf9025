#pragma once
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

// Hides the mouse cursor every frame (kiosk and capture builds).
class HideCursor : public BaseBehaviour {
public:
    void Update() override;
    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
    }
};

}  // namespace VTCore::Utils
