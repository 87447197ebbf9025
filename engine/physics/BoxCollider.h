#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Local units (scaled by the transform); default (0, 0, 0).
    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 c);
    // Local units, full edge lengths; default (1, 1, 1).
    Vector3 size() const { return m_size; }
    void SetSize(Vector3 s);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v.Field("center", m_center);
        v.Field("size", m_size);
    }

private:
    btCollisionShape* CreateShape(Vector3 lossyScale, bool forDynamicBody) const override;
    Vector3 shapeCenter() const override { return m_center; }
    float Volume(Vector3 lossyScale) const override;

    Vector3 m_center;                 // local offset of the box's middle
    Vector3 m_size = Vector3::one();  // local edge lengths
};

}  // namespace engine
