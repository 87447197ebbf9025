#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with hemispherical caps along one local axis.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    // Local units; default (0, 0, 0).
    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 c);
    // Local units; default 0.5.
    float radius() const { return m_radius; }
    void SetRadius(float r);
    // Local units, total length including both caps; default 2.
    float height() const { return m_height; }
    void SetHeight(float h);
    // Axis the capsule lies along: 0 X, 1 Y, 2 Z; default 1.
    int direction() const { return m_direction; }
    void SetDirection(int axis);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v.Field("center", m_center);
        v.Field("radius", m_radius);
        v.Field("height", m_height);
        v.Field("direction", m_direction);
    }

private:
    btCollisionShape* CreateShape(Vector3 lossyScale, bool forDynamicBody) const override;
    Vector3 shapeCenter() const override { return m_center; }
    float Volume(Vector3 lossyScale) const override;
    // World radius and total height for that scale.
    void ScaledSize(Vector3 lossyScale, float& radius, float& height) const;

    Vector3 m_center;       // local offset of the capsule's middle
    float m_radius = 0.5f;  // local units
    float m_height = 2.0f;  // local units, cap to cap
    int m_direction = Y;    // 0 X, 1 Y, 2 Z
};

}  // namespace engine
