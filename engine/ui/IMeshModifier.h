#pragma once
// A component beside a graphic that changes the graphic's geometry before it is drawn
// (drop shadows, outlines).
#include "engine/ui/UIMesh.h"

namespace engine {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UIMesh& mesh) = 0;
    virtual bool modifierActive() = 0;
};

}  // namespace engine
