/*
 * Turns vertices and triangle indices into a Bullet shape, either a convex hull or a triangle
 * mesh. The setters only store their input and announce a change; CreateShape checks the data
 * later, picks the kind of shape and returns a new one that the caller owns, or null if none can
 * be built. Scale is baked into the points, so a new scale needs a new shape.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider)

namespace {

// A hull's margin lies outside its points; keep it thin so that hulls rest on what they touch.
constexpr float kHullMargin = 0.005f;

// Bullet's triangle shape only points at its triangles and at the map of its internal edges; this one
// keeps both.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btTriangleInfoMap> edges = std::make_unique<btTriangleInfoMap>();
};
// TriangleStore must stay the first base: the triangles then exist before Bullet's constructor
// reads them, and are freed only after Bullet's destructor has run.
struct OwnedTriangleMeshShape : TriangleStore, btBvhTriangleMeshShape {
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {
        // Contacts on an edge between two coplanar triangles would otherwise kick sliding bodies.
        btGenerateInternalEdgeInfo(this, edges.get());
    }
};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void MeshCollider::SetConvex(bool value) {
    if (m_convex == value) return;
    m_convex = value;
    ShapeChanged();
}

// Nothing is checked here; bad vertices or indices are logged when the shape is built.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    ShapeChanged();
}

btCollisionShape* MeshCollider::CreateShape(Vector3 lossyScale, bool forDynamicBody) const {
    // No mesh yet: nothing to collide with.
    if (m_vertices.empty()) return nullptr;
    // One NaN or infinity would spoil the bounds of the whole shape, so either kind of shape is
    // refused before Bullet sees it.
    for (Vector3 v : m_vertices)
        if (!Finite(v)) {
            Debug::LogError("MeshCollider on '" + name() + "' has a vertex that is not a finite number");
            return nullptr;
        }
    if (m_convex) return CreateHull(lossyScale);
    if (forDynamicBody) {
        Debug::LogWarning("Non-convex MeshCollider on '" + name() +
                          "' belongs to a dynamic Rigidbody and collides as its convex hull");
        return CreateHull(lossyScale);
    }
    return CreateTriangleMesh(lossyScale);
}

btCollisionShape* MeshCollider::CreateHull(Vector3 s) const {
    auto* hull = new btConvexHullShape;
    // Passing false skips the bounds update after each point; recalcLocalAabb does it once for all
    // of them.
    for (Vector3 v : m_vertices) hull->addPoint(ToBt(Vector3::Scale(v, s)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->initializePolyhedralFeatures();
    hull->setMargin(kHullMargin);
    return hull;
}

btCollisionShape* MeshCollider::CreateTriangleMesh(Vector3 s) const {
    // The multiple of three is also what lets the loop below read i + 1 and i + 2 without passing
    // the end.
    if (m_triangles.empty() || m_triangles.size() % 3 != 0) {
        Debug::LogError("MeshCollider on '" + name() + "' needs three indices per triangle (has " +
                        std::to_string(m_triangles.size()) + ")");
        return nullptr;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    int count = static_cast<int>(m_vertices.size());
    for (size_t i = 0; i < m_triangles.size(); i += 3) {
        int a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        // With 4 vertices the valid indices are 0 to 3. One bad triangle rejects the whole mesh,
        // and the unique_ptr frees what was built so far.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Debug::LogError("MeshCollider on '" + name() + "' has triangle " + std::to_string(i / 3) +
                            " pointing past its " + std::to_string(count) + " vertices");
            return nullptr;
        }
        // Bullet's mesh copies the corners, so m_vertices can change later without disturbing this
        // shape.
        mesh->addTriangle(ToBt(Vector3::Scale(m_vertices[static_cast<size_t>(a)], s)),
                          ToBt(Vector3::Scale(m_vertices[static_cast<size_t>(b)], s)),
                          ToBt(Vector3::Scale(m_vertices[static_cast<size_t>(c)], s)));
    }
    return new OwnedTriangleMeshShape(std::move(mesh));
}

// The volume of the box around the scaled vertices, an upper bound for the real one: a tetrahedron
// with three unit edges along the axes counts as 1, not 1/6. A flat mesh gives 0.
float MeshCollider::Volume(Vector3 s) const {
    if (m_vertices.empty()) return 0.0f;
    Vector3 lo = Vector3::Scale(m_vertices.front(), s), hi = lo;
    for (Vector3 v : m_vertices) {
        lo = Vector3::Min(lo, Vector3::Scale(v, s));
        hi = Vector3::Max(hi, Vector3::Scale(v, s));
    }
    Vector3 d = hi - lo;
    return d.x * d.y * d.z;
}

}  // namespace engine
