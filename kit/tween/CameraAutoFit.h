#pragma once
// Fits its camera's viewport to the design aspect on first activation, with bands above and below
// on narrower screens and left and right on wider ones.
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

class CameraAutoFit : public BaseBehaviour {
public:
    // Width over height the scenes are designed for.
    static constexpr float TARGET_ASPECT = 0.56097174f;

    void Start() override;

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
    }
};

}  // namespace VTCore::Utils
