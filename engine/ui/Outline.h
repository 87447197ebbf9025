#pragma once
// Draws four copies of its graphic's geometry behind it, offset diagonally by the effect
// distance, in the effect colour: a cheap outline for text.
#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    void ModifyMesh(UIMesh& mesh) override;

    template <class V>
    void Reflect(V& v) {
        Shadow::Reflect(v);
    }
};

}  // namespace engine
