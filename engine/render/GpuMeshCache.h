#pragma once
// GPU copies of meshes (vertex array, vertex and index buffers), made on first draw and made
// again when the mesh's version changes. Copies unused for a while are freed.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

class GpuMeshCache {
public:
    // Binds the mesh's vertex array, uploading it first when needed; returns its index count.
    // The instance attributes (locations 2..7) of the array read from `instanceBuffer`.
    // `closed` (when given) receives Mesh::IsClosed, worked out once per version.
    int Bind(const Mesh& mesh, unsigned int instanceBuffer, int frame, bool* closed = nullptr);
    // Frees copies not drawn in the last `maxAge` frames.
    void Purge(int frame, int maxAge);
    void Release();
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        uint32_t version = 0;
        int indexCount = 0;
        bool closed = false;  // Mesh::IsClosed of the uploaded version
        int lastUsed = 0;
    };
    void Upload(const Mesh& mesh, Entry& e, unsigned int instanceBuffer);
    static void Free(Entry& e);
    std::unordered_map<uint64_t, Entry> m_entries;
};

}  // namespace engine
