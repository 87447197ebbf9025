/*
 * Turns a UI draw list into batched GL draws without changing its order. Draw rejects a list with
 * a bad index, merges neighbouring commands into batches while filling the scratch index and
 * glyph-flag arrays, uploads the geometry once, then issues one draw per batch. Texture maps store
 * ids to GL textures as batches need them, uploading again when the version changes. Init must
 * have succeeded first, and all of it needs the GL context current.
 */
#include "engine/render/UIRenderer.h"

#include "engine/core/Debug.h"
#include "engine/render/GL.h"
#include "engine/render/ShaderSources.h"

namespace engine {

bool UIRenderer::Init() {
    if (!m_program.Build("ui", shaders::kUIVertex, shaders::kUIFragment)) return false;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    // The vertex array records the element buffer binding and the attribute pointers made while it
    // is bound, so Draw only has to bind m_vao to get them all back.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glGenBuffers(1, &m_glyphVbo);
    // glVertexAttribPointer captures whichever buffer is on GL_ARRAY_BUFFER, so this bind must
    // come between attributes 0 to 2 and attribute 3.
    glBindBuffer(GL_ARRAY_BUFFER, m_glyphVbo);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter wants mipmaps; with only level 0 present the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void UIRenderer::Release() {
    m_program.Release();
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    if (m_glyphVbo) glDeleteBuffers(1, &m_glyphVbo);
    if (m_white) glDeleteTextures(1, &m_white);
    for (auto& [id, t] : m_textures) glDeleteTextures(1, &t.texture);
    m_textures.clear();
    // Zeroed names make a second Release skip the deletes.
    m_vao = m_vbo = m_ibo = m_glyphVbo = m_white = 0;
}

unsigned int UIRenderer::Texture(int id) {
    if (id == 0) return m_white;
    UITexture* src = UITextureStore::Get(id);
    auto it = m_textures.find(id);
    if (!src || src->width <= 0 || src->height <= 0 ||
        src->rgba.size() < static_cast<size_t>(src->width) * static_cast<size_t>(src->height) * 4) {
        // Released, or not an image: forget our copy and draw white rather than garbage.
        if (it != m_textures.end()) {
            glDeleteTextures(1, &it->second.texture);
            m_textures.erase(it);
        }
        return m_white;
    }
    if (it != m_textures.end() && it->second.version == src->version) return it->second.texture;
    // A new id gets an entry with texture 0 and so a fresh GL name; a changed one keeps its name
    // and only has its pixels replaced.
    Uploaded& u = m_textures[id];
    if (!u.texture) glGenTextures(1, &u.texture);
    glBindTexture(GL_TEXTURE_2D, u.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are stored bottom-up, which is what GL expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src->width, src->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, src->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    u.version = src->version;
    return u.texture;
}

int UIRenderer::Draw(const UIDrawList& list, int screenWidth, int screenHeight) {
    if (list.commands.empty() || list.indices.empty() || !m_program.valid()) return 0;
    // An index past the vertices would make the GPU read outside the buffer.
    for (uint32_t i : list.indices)
        if (i >= list.vertices.size()) {
            if (!m_reportedBadList) Debug::LogError("UI draw list has an index past its vertices; the UI is not drawn");
            m_reportedBadList = true;
            return 0;
        }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, screenWidth, screenHeight);
    m_program.Use();
    glUniform2f(m_program.Uniform("uScreenSize"), static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(m_program.Uniform("uTexture"), 0);
    glUniform1i(m_program.Uniform("uGlyphs"), 1);

    // One run of consecutive commands drawn together.
    struct Batch {
        uint32_t firstIndex = 0, indexCount = 0;
        int image = -1, glyphs = -1;  // texture ids; -1 while no command of the batch uses the slot
        bool clip = false;
        Rect clipRect;
    };
    std::vector<Batch> batches;
    m_indices.clear();
    m_glyphFlags.assign(list.vertices.size(), 0.0f);
    for (const UIDrawCommand& c : list.commands) {
        // A command that points past the index list came from a broken builder; skip it.
        if (c.indexCount == 0 || static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size()) continue;
        if (c.clip && (c.clipRect.width <= 0.0f || c.clipRect.height <= 0.0f)) continue;
        Batch* b = batches.empty() ? nullptr : &batches.back();
        bool joins = false;
        if (b) {
            // Image and glyph slots are tested separately, and an empty slot takes any texture.
            // Image 5, glyphs 9, image 5 under one clip make one batch; image 6 after them starts
            // another. Only the last batch can grow, which keeps the painting order.
            int slot = c.alphaTexture ? b->glyphs : b->image;
            bool sameClip =
                b->clip == c.clip &&
                (!c.clip || (b->clipRect.x == c.clipRect.x && b->clipRect.y == c.clipRect.y &&
                             b->clipRect.width == c.clipRect.width && b->clipRect.height == c.clipRect.height));
            joins = sameClip && (slot < 0 || slot == c.texture);
        }
        if (!joins) {
            // firstIndex counts in m_indices, not in the list, because skipped commands are not
            // copied and would shift the two apart.
            batches.push_back(Batch{static_cast<uint32_t>(m_indices.size()), 0, -1, -1, c.clip, c.clipRect});
            b = &batches.back();
        }
        (c.alphaTexture ? b->glyphs : b->image) = c.texture;
        b->indexCount += c.indexCount;
        for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
            uint32_t v = list.indices[k];
            m_indices.push_back(v);
            // The flag belongs to the vertex, so one shared by an image command and a glyph
            // command counts as glyph in both.
            if (c.alphaTexture) m_glyphFlags[v] = 1.0f;
        }
    }
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_glyphVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_glyphFlags.size() * sizeof(float)), m_glyphFlags.data(),
                 GL_STREAM_DRAW);
    // No bind is needed here: m_ibo came back with the vertex array.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint32_t)),
                 m_indices.data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const Batch& b : batches) {
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The origin is truncated and the size rounded: x 10.7 and width 20.6 become 10 and
            // 21.
            glScissor(static_cast<GLint>(b.clipRect.x), static_cast<GLint>(b.clipRect.y),
                      static_cast<GLsizei>(b.clipRect.width + 0.5f), static_cast<GLsizei>(b.clipRect.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE1);
        // Texture may bind and upload on the active unit, so each unit is selected before its
        // lookup; otherwise an image upload could replace the atlas just bound to unit 1.
        glBindTexture(GL_TEXTURE_2D, Texture(b.glyphs < 0 ? 0 : b.glyphs));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Texture(b.image < 0 ? 0 : b.image));
        // The offset is in bytes: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so leaving it off would keep a later depth clear from working.
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace engine
