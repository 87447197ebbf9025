#pragma once
// Adds the game's page, titled with the product name, to the debug menu on the same object.
#include "engine/core/Behaviour.h"

class ProjectDebugPageCreator : public engine::Behaviour {
public:
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};
