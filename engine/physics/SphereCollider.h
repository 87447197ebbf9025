#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    // Local units; default (0, 0, 0).
    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 c);
    // Local units, scaled by the largest axis of the transform's scale; default 0.5.
    float radius() const { return m_radius; }
    void SetRadius(float r);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v.Field("center", m_center);
        v.Field("radius", m_radius);
    }

private:
    btCollisionShape* CreateShape(Vector3 lossyScale, bool forDynamicBody) const override;
    Vector3 shapeCenter() const override { return m_center; }
    float Volume(Vector3 lossyScale) const override;

    Vector3 m_center;       // local offset of the sphere's centre
    float m_radius = 0.5f;  // local units
};

}  // namespace engine
