#pragma once
// Triangle mesh data on the CPU: what the renderer uploads and what colliders and tests read.
// Usable headless; the GPU copy is made on demand and refreshed when `version()` changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"

namespace engine {

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Vertex streams. Triangles index them in threes; a front face winds so that
    // Cross(b - a, c - a) points the way its normals face (clockwise when seen from the front).
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;

    const Bounds& bounds() const { return m_bounds; }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted average of the faces around it.
    void RecalculateNormals();
    // Swaps the order of triangles whose winding disagrees with their vertex normals.
    void OrientTrianglesToNormals();
    // A closed surface: every edge is shared by exactly two triangles that run along it in
    // opposite directions (vertices at one position count as one), so it has no holes and its
    // faces all wind the same way. Seen from anywhere, its front faces cover all it covers.
    bool IsClosed() const;
    // Checks the streams agree (index range, multiple of three, stream sizes); fills `error` when not.
    bool Validate(std::string* error = nullptr) const;
    // Call after editing the streams: recomputes bounds and tells the renderer to upload again.
    void MarkChanged();

    // Unique per mesh object, for caches keyed by mesh.
    uint64_t id() const { return m_id; }
    uint32_t version() const { return m_version; }

private:
    std::string m_name;  // primitive name or model path it was made from; informative
    Bounds m_bounds;     // local-space box around every vertex
    uint64_t m_id = 0;
    uint32_t m_version = 1;
};

}  // namespace engine
