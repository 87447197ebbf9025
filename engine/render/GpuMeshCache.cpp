/*
 * Turns CPU meshes into vertex arrays keyed by mesh id and hands them out bound, ready to draw.
 * Bind uploads when the entry is new or its version is stale, and stamps the frame that Purge
 * later compares. Every call that reaches GL needs the context that owns the objects to be
 * current.
 */
#include "engine/render/GpuMeshCache.h"

#include <vector>

#include "engine/render/GL.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace engine {

int GpuMeshCache::Bind(const Mesh& mesh, unsigned int instanceBuffer, int frame, bool* closed) {
    Entry& e = m_entries[mesh.id()];
    // A new entry has no vertex array, so the first Bind always uploads, whatever the version.
    if (!e.vao || e.version != mesh.version()) Upload(mesh, e, instanceBuffer);
    e.lastUsed = frame;
    if (closed) *closed = e.closed;
    glBindVertexArray(e.vao);
    return e.indexCount;
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& e, unsigned int instanceBuffer) {
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    // Interleaved position and normal; a mesh without normals faces up rather than going black.
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 6);
    bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 p = mesh.vertices[i];
        Vector3 n = hasNormals ? mesh.normals[i] : Vector3::up();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // Out-of-range indices would read past the buffer on the GPU; draw nothing instead.
    bool valid = mesh.Validate();
    // The vertex array is bound first because it records the attribute pointers and the index
    // buffer bound after it.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, valid ? static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)) : 0,
                 valid ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    // Each attribute pointer keeps the buffer bound when it is set, so the instance buffer is
    // fixed here until the next upload; Bind must be given the same one meanwhile.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribDivisor(2 + i, 1);
        // Six vec4 columns, 16 bytes apart, advance once per instance: i = 5 is location 7 at byte
        // 80.
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(i * 16)));
    }
    glBindVertexArray(0);
    e.version = mesh.version();
    e.indexCount = valid ? static_cast<int>(mesh.indices.size()) : 0;
    e.closed = valid && mesh.IsClosed();
}

void GpuMeshCache::Free(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ibo) glDeleteBuffers(1, &e.ibo);
    e = Entry();
}

void GpuMeshCache::Purge(int frame, int maxAge) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // With maxAge 60, a copy last used in frame 100 survives frame 160 and goes in 161.
        if (frame - it->second.lastUsed > maxAge) {
            Free(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Release() {
    for (auto& [id, e] : m_entries) Free(e);
    m_entries.clear();
}

}  // namespace engine
