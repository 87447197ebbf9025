#pragma once
// Geometry a graphic produces in its own local space (origin at its pivot), before the UI system
// places it on screen: quads with texture coordinates and vertex colours. A triangle is a quad
// whose last corner repeats its first.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

struct UIQuad {
    Vector2 position[4];        // local units, counter-clockwise from bottom-left
    Vector2 uv[4];              // 0..1 in the texture
    Color color;                // multiplied with the graphic's colour, tint and group alpha
    int texture = 0;            // UITextureStore id, 0 white
    bool alphaTexture = false;  // font atlas: coverage in alpha
};

class UIMesh {
public:
    std::vector<UIQuad> quads;

    void Clear() { quads.clear(); }
    // An axis-aligned rectangle with the given texture area.
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, int texture = 0,
                 bool alphaTexture = false);
    void Add(const UIQuad& q) { quads.push_back(q); }
};

}  // namespace engine
