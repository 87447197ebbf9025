#pragma once
// A collider from triangles. Convex: the hull of the vertices, usable by any body. Non-convex: the
// triangles themselves, for static geometry and kinematic bodies (a dynamic body uses the hull instead).
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    bool convex() const { return m_convex; }
    void SetConvex(bool value);
    // Vertices in local units and three vertex indices per triangle (the hull needs no triangles).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& triangles() const { return m_triangles; }

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v.Field("convex", m_convex);
        v.Field("vertices", m_vertices);
        v.Field("triangles", m_triangles);
    }

private:
    btCollisionShape* CreateShape(Vector3 lossyScale, bool forDynamicBody) const override;
    float Volume(Vector3 lossyScale) const override;
    bool isConcave() const override { return !m_convex; }
    btCollisionShape* CreateHull(Vector3 lossyScale) const;
    btCollisionShape* CreateTriangleMesh(Vector3 lossyScale) const;

    bool m_convex = false;            // true: collide as the convex hull of the vertices
    std::vector<Vector3> m_vertices;  // local units
    std::vector<int> m_triangles;     // vertex indices, three per triangle
};

}  // namespace engine
