#pragma once
// A ball joint with twist and swing limits, the usual joint of ragdoll limbs: the connected body may
// twist about `axis` between the twist limits and swing within an elliptic cone given by the swing limits.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    // Axis the swing1 limit turns about, this object's local frame; default (0, 1, 0).
    Vector3 swingAxis() const { return m_swingAxis; }
    void SetSwingAxis(Vector3 a);
    // Degrees; twist about `axis` allowed between low (<= 0) and high (>= 0); defaults -20 and 70.
    float lowTwistLimit() const { return m_lowTwistLimit; }
    float highTwistLimit() const { return m_highTwistLimit; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    // Degrees, 0..180; swing about swingAxis and about the third axis; defaults 40 and 40.
    float swing1Limit() const { return m_swing1Limit; }
    float swing2Limit() const { return m_swing2Limit; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);

    template <class V>
    void Reflect(V& v) {
        Joint::Reflect(v);
        v.Field("swingAxis", m_swingAxis);
        v.Field("lowTwistLimit", m_lowTwistLimit);
        v.Field("highTwistLimit", m_highTwistLimit);
        v.Field("swing1Limit", m_swing1Limit);
        v.Field("swing2Limit", m_swing2Limit);
    }

private:
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                        const btTransform& frameB) const override;
    Vector3 secondaryAxis() const override { return m_swingAxis; }

    Vector3 m_swingAxis = Vector3::up();  // local axis of swing1
    float m_lowTwistLimit = -20.0f;       // degrees, <= 0
    float m_highTwistLimit = 70.0f;       // degrees, >= 0
    float m_swing1Limit = 40.0f;          // degrees about swingAxis
    float m_swing2Limit = 40.0f;          // degrees about axis x swingAxis
};

}  // namespace engine
