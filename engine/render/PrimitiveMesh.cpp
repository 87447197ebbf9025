/*
 * Generates the vertices, normals, texture coordinates and triangles of the built-in shapes.
 * Create makes an empty mesh, wraps it in a Builder and calls one build function, which adds
 * vertices first and then joins them by index. The build functions pay no heed to winding, so
 * Create must orient the triangles to the normals afterwards. Normals therefore decide visibility
 * as well as lighting, and a wrong one turns its triangle inside out.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cstring>

namespace engine {

namespace {

constexpr int kSegments = 24;  // around the Y axis
// BuildCapsule splits the rows at kRings / 2, so an odd count would leave the two halves without a
// common equator.
constexpr int kRings = 16;     // pole to pole (even, so a capsule splits at the equator)

// Appends to a mesh it does not own. Add returns the new vertex's index, and the other methods
// build on such indices, so vertices must exist before a triangle names them.
struct Builder {
    Mesh& m;
    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        // Rows of vertices meeting at a pole make zero-area triangles; leave them out.
        Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        if (face.sqrMagnitude() < 1e-14f) return;
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // The corners run round the outline in order a, b, c, d, and the diagonal joins a and c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat rectangle centred at `c`, spanned by half-axes u and v, facing n.
    void Face(Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
        uint32_t i0 = Add(c - u - v, n, {0, 0});
        uint32_t i1 = Add(c + u - v, n, {1, 0});
        uint32_t i2 = Add(c + u + v, n, {1, 1});
        uint32_t i3 = Add(c - u + v, n, {0, 1});
        Quad(i0, i1, i2, i3);
    }
    // Joins two rows of `count` vertices starting at a and b into a band of quads.
    void Band(uint32_t a, uint32_t b, int count) {
        for (int i = 0; i + 1 < count; ++i) Quad(a + i, a + i + 1, b + i + 1, b + i);
    }
    // A ring of kSegments + 1 vertices (the seam repeats for texture coordinates).
    uint32_t Ring(float y, float radius, float normalY, float normalRadius, float v, float yOffset = 0.0f) {
        // The position and the normal are given separately: a cylinder side passes normalY 0 for
        // level normals, while a sphere passes its own direction. yOffset moves the points without
        // touching the normals.
        uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (int s = 0; s <= kSegments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
            float cs = Mathf::Cos(a), sn = Mathf::Sin(a);
            Add({cs * radius, y + yOffset, sn * radius},
                Vector3(cs * normalRadius, normalY, sn * normalRadius).normalized(),
                {static_cast<float>(s) / kSegments, v});
        }
        return first;
    }
};

void BuildCube(Builder& b) {
    const float h = 0.5f;
    b.Face({h, 0, 0}, {0, 0, h}, {0, h, 0}, Vector3::right());
    b.Face({-h, 0, 0}, {0, 0, -h}, {0, h, 0}, Vector3::left());
    b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h}, Vector3::up());
    b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, -h}, Vector3::down());
    b.Face({0, 0, h}, {-h, 0, 0}, {0, h, 0}, Vector3::forward());
    b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0}, Vector3::back());
}

// Makes 17 rows of 25 vertices from the top pole to the bottom. The 16 bands hold 768 triangles,
// of which Tri drops the 24 flat ones at each pole, leaving 720.
void BuildSphere(Builder& b) {
    uint32_t prev = 0;
    for (int r = 0; r <= kRings; ++r) {
        float phi = Mathf::PI * static_cast<float>(r) / kRings;
        float y = Mathf::Cos(phi), rad = Mathf::Sin(phi);
        uint32_t row = b.Ring(y * 0.5f, rad * 0.5f, y, rad, 1.0f - static_cast<float>(r) / kRings);
        if (r > 0) b.Band(prev, row, kSegments + 1);
        prev = row;
    }
}

void BuildCapsule(Builder& b) {
    // Two hemispheres; the equator row is repeated, once per half, so the band between the
    // two copies is the straight middle part.
    uint32_t prev = 0;
    bool first = true;
    auto row = [&](int r, float offset) {
        float phi = Mathf::PI * static_cast<float>(r) / kRings;
        float y = Mathf::Cos(phi), rad = Mathf::Sin(phi);
        // Maps the height from -1..1 to 0..1: the top pole gives 1, the upper equator (0 + 0.5 +
        // 1) * 0.5 = 0.75, the lower equator 0.25 and the bottom pole 0.
        float v = (y * 0.5f + offset + 1.0f) * 0.5f;
        uint32_t cur = b.Ring(y * 0.5f, rad * 0.5f, y, rad, v, offset);
        if (!first) b.Band(prev, cur, kSegments + 1);
        first = false;
        prev = cur;
    };
    for (int r = 0; r <= kRings / 2; ++r) row(r, 0.5f);
    // Starts at the equator again, now half a unit below the centre. The first call joins this row
    // to the upper equator, which makes the straight part.
    for (int r = kRings / 2; r <= kRings; ++r) row(r, -0.5f);
}

// The side and the caps have rings of their own, because a rim vertex needs a level normal for the
// side and a vertical one for the cap.
void BuildCylinder(Builder& b) {
    uint32_t top = b.Ring(1.0f, 0.5f, 0.0f, 1.0f, 1.0f);
    uint32_t bottom = b.Ring(-1.0f, 0.5f, 0.0f, 1.0f, 0.0f);
    b.Band(top, bottom, kSegments + 1);
    for (float side : {1.0f, -1.0f}) {
        Vector3 n(0, side, 0);
        uint32_t centre = b.Add({0, side, 0}, n, {0.5f, 0.5f});
        uint32_t ring = static_cast<uint32_t>(b.m.vertices.size());
        for (int s = 0; s <= kSegments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
            float cs = Mathf::Cos(a), sn = Mathf::Sin(a);
            b.Add({cs * 0.5f, side, sn * 0.5f}, n, {cs * 0.5f + 0.5f, sn * 0.5f + 0.5f});
        }
        // A fan round the centre; ring + s + 1 stays valid at the last step because the ring
        // repeats its first point.
        for (int s = 0; s < kSegments; ++s) b.Tri(centre, ring + s, ring + s + 1);
    }
}

// Makes 11 x 11 vertices for 10 x 10 cells. Row z starts at first + z * 11, so each band joins a
// row to the next one.
void BuildPlane(Builder& b) {
    constexpr int cells = 10;
    uint32_t first = static_cast<uint32_t>(b.m.vertices.size());
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            b.Add({(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, Vector3::up(), {u, v});
        }
    for (int z = 0; z < cells; ++z) b.Band(first + z * (cells + 1), first + (z + 1) * (cells + 1), cells + 1);
}

void BuildQuad(Builder& b) { b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, Vector3::back()); }

// Indexed by the value of PrimitiveType, so the order and the count must follow the enum. Name and
// FromName also carry the count 6.
const char* const kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};

}  // namespace

// A value outside the enum matches no case and gives an unnamed mesh without triangles, not null.
std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>(Name(type));
    Builder b{*mesh};
    switch (type) {
        case PrimitiveType::Sphere:
            BuildSphere(b);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(b);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(b);
            break;
        case PrimitiveType::Cube:
            BuildCube(b);
            break;
        case PrimitiveType::Plane:
            BuildPlane(b);
            break;
        case PrimitiveType::Quad:
            BuildQuad(b);
            break;
    }
    // Faces above are written without regard to winding; the normals decide which side is front.
    mesh->OrientTrianglesToNormals();
    mesh->MarkChanged();
    return mesh;
}

const char* PrimitiveMesh::Name(PrimitiveType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < 6 ? kNames[i] : "";
}

// Names match exactly, including case. When none matches, out is left as it was.
bool PrimitiveMesh::FromName(const std::string& name, PrimitiveType& out) {
    for (int i = 0; i < 6; ++i)
        if (name == kNames[i]) {
            out = static_cast<PrimitiveType>(i);
            return true;
        }
    return false;
}

}  // namespace engine
