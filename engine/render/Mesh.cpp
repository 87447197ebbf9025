#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <unordered_map>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : m_id(g_nextMeshId++) {}
Mesh::Mesh(std::string name) : m_name(std::move(name)), m_id(g_nextMeshId++) {}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    size_t n = vertices.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        // The cross product's length is twice the area, which weights larger faces more.
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) v = v.normalized();
}

void Mesh::OrientTrianglesToNormals() {
    if (normals.size() != vertices.size()) return;
    size_t n = vertices.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vector3::Dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(indices[i + 1], indices[i + 2]);
    }
}

bool Mesh::IsClosed() const {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    // Vertices split for their normals or uv (a cube's corners, a sphere's seam, where sin and
    // cos do not come back exactly) are one point of the surface: positions are compared on a
    // grid far finer than the mesh. Points that fall either side of a grid line only make the
    // mesh count as open, which is safe.
    float span = 1e-3f;
    for (const Vector3& v : vertices)
        span = Mathf::Max(span, Mathf::Max(Mathf::Abs(v.x), Mathf::Max(Mathf::Abs(v.y), Mathf::Abs(v.z))));
    float cell = span * 1e-5f;
    struct Key {
        int64_t x, y, z;
        bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return static_cast<size_t>(k.x * 73856093LL) ^ static_cast<size_t>(k.y * 19349663LL) ^
                   static_cast<size_t>(k.z * 83492791LL);
        }
    };
    auto snap = [cell](float f) { return static_cast<int64_t>(std::llround(static_cast<double>(f) / cell)); };
    std::unordered_map<Key, uint32_t, KeyHash> ids;
    std::vector<uint32_t> point(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Key k{snap(vertices[i].x), snap(vertices[i].y), snap(vertices[i].z)};
        point[i] = ids.emplace(k, static_cast<uint32_t>(ids.size())).first->second;
    }
    // Each directed edge once, and each with its reverse.
    std::unordered_map<uint64_t, int> edges;
    auto edge = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t v[3];
        for (int k = 0; k < 3; ++k) {
            if (indices[t + k] >= vertices.size()) return false;
            v[k] = point[indices[t + k]];
        }
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;  // no area: covers nothing
        for (int k = 0; k < 3; ++k)
            if (++edges[edge(v[k], v[(k + 1) % 3])] > 1) return false;
    }
    if (edges.empty()) return false;
    for (const auto& [e, count] : edges) {
        auto back = edges.find(edge(static_cast<uint32_t>(e), static_cast<uint32_t>(e >> 32)));
        if (back == edges.end() || back->second != 1) return false;
    }
    // Its faces wind outwards (front faces outside) when the volume they enclose is positive.
    double volume = 0.0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vector3 a = vertices[indices[t]], b = vertices[indices[t + 1]], c = vertices[indices[t + 2]];
        volume += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return volume > 0.0;
}

bool Mesh::Validate(std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (indices.size() % 3 != 0)
        return fail("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    if (!normals.empty() && normals.size() != vertices.size()) return fail("normal count differs from vertex count");
    if (!uv.empty() && uv.size() != vertices.size()) return fail("uv count differs from vertex count");
    for (uint32_t i : indices)
        if (i >= vertices.size()) return fail("index " + std::to_string(i) + " out of range");
    return true;
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++m_version;
}

}  // namespace engine
