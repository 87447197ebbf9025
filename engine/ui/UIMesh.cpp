/*
 * Expands two opposite corners into a quad, pairing position and texture corners in the same
 * order; a and ua must be the minimum corners for it to run counter-clockwise.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::AddRect(Vector2 a, Vector2 b, Vector2 ua, Vector2 ub, Color color, int texture, bool alphaTexture) {
    UIQuad q;
    q.position[0] = {a.x, a.y};
    q.position[1] = {b.x, a.y};
    q.position[2] = {b.x, b.y};
    q.position[3] = {a.x, b.y};
    q.uv[0] = {ua.x, ua.y};
    q.uv[1] = {ub.x, ua.y};
    q.uv[2] = {ub.x, ub.y};
    q.uv[3] = {ua.x, ub.y};
    q.color = color;
    q.texture = texture;
    q.alphaTexture = alphaTexture;
    quads.push_back(q);
}

}  // namespace engine
