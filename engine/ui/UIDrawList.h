#pragma once
// What the UI layer hands to the renderer each frame: triangles in screen pixels (origin
// bottom-left), batched by texture and clip rectangle, in drawing order (canvas sorting order,
// then sibling order). The renderer draws it after the 3D cameras; headless runs never build it.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Screen.h"

namespace engine {

struct UIVertex {
    Vector2 position;  // pixels
    Vector2 uv;        // 0..1 in the command's texture
    Color color;       // multiplied with the texture
};

struct UIDrawCommand {
    int texture = 0;  // UITextureStore id; 0 is a 1x1 white texture
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;  // scissor to clipRect (rect masks, scroll views)
    Rect clipRect;
    bool alphaTexture = false;  // texture holds coverage in its alpha only (font atlases)
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Appends a quad (corners counter-clockwise from bottom-left), merging into the last command
    // when texture and clip agree.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, int texture = 0,
                 bool alphaTexture = false, const Rect* clipRect = nullptr);
};

// CPU-side RGBA8 images the renderer uploads on demand (font atlases, sprites).
// Each change bumps the version so the renderer knows to upload again.
struct UITexture {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows bottom-up
    uint32_t version = 0;
};

class UITextureStore {
public:
    static int Create(int width, int height, std::vector<uint8_t> rgba);
    static void Update(int id, int width, int height, std::vector<uint8_t> rgba);
    static UITexture* Get(int id);
    static void Release(int id);
    static const std::vector<UITexture*> All();
};

}  // namespace engine
