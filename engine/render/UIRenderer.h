#pragma once
// Draws the UI's draw list over the frame in one pass: pixel-space triangles, straight alpha blending,
// no depth. Consecutive commands share a draw while they agree on the clip and use at most one image
// texture and one glyph atlas between them (the shader reads both, a per-vertex flag picks one). Textures come from
// UITextureStore and are uploaded when new or changed; id 0 is white.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/ShaderProgram.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIRenderer {
public:
    bool Init();
    void Release();
    // Returns the number of draw calls made.
    int Draw(const UIDrawList& list, int screenWidth, int screenHeight);

private:
    unsigned int Texture(int id);

    struct Uploaded {
        unsigned int texture = 0;
        uint32_t version = 0;
    };
    ShaderProgram m_program;
    unsigned int m_vao = 0, m_vbo = 0, m_ibo = 0;
    unsigned int m_glyphVbo = 0;      // per-vertex glyph flag (attribute 3)
    std::vector<float> m_glyphFlags;  // scratch: the flag of each vertex of the list
    std::vector<uint32_t> m_indices;  // scratch: the indices of the commands drawn, in order
    unsigned int m_white = 0;
    std::unordered_map<int, Uploaded> m_textures;
    bool m_reportedBadList = false;  // the broken-list error is logged once
};

}  // namespace engine
