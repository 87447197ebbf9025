/*
 * Passes the inherited AddCopies four diagonal offsets: distance (2, 1) yields (2, 1), (2, -1),
 * (-2, 1) and (-2, -1).
 */
#include "engine/ui/Outline.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline)

void Outline::ModifyMesh(UIMesh& mesh) {
    Vector2 d = m_effectDistance;
    Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopies(mesh, offsets, 4);
}

}  // namespace engine
