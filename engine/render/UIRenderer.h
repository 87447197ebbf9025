#pragma once
// Draws the UI's draw list over the frame in one pass: pixel-space triangles, one draw per
// command, straight alpha blending, no depth. Textures come from UITextureStore and are uploaded
// when new or changed; id 0 is white.
#include <cstdint>
#include <unordered_map>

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
    unsigned int m_white = 0;
    std::unordered_map<int, Uploaded> m_textures;
    bool m_reportedBadList = false;  // the broken-list error is logged once
};

}  // namespace engine
