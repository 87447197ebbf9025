#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CharacterJoint)

void CharacterJoint::SetSwingAxis(Vector3 a) {
    m_swingAxis = a;
    JointChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    m_lowTwistLimit = std::min(lowDegrees, highDegrees);
    m_highTwistLimit = std::max(lowDegrees, highDegrees);
    JointChanged();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    m_swing1Limit = swing1Degrees;
    m_swing2Limit = swing2Degrees;
    JointChanged();
}

btTypedConstraint* CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                    const btTransform& frameB) const {
    // Bullet's cone twist limits the twist symmetrically: turn A's frame to the middle of the range.
    float low = std::min(m_lowTwistLimit, m_highTwistLimit);
    float high = std::max(m_lowTwistLimit, m_highTwistLimit);
    float middle = 0.5f * (low + high) * Mathf::Deg2Rad;
    float halfRange = 0.5f * (high - low) * Mathf::Deg2Rad;
    btTransform centred = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
    btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
    auto* cone = new btConeTwistConstraint(a, other, centred, frameB);
    // Swing 1 turns about the frame's z (the swing axis), swing 2 about its y.
    auto clampSpan = [](float degrees) { return std::clamp(degrees, 0.0f, 180.0f) * Mathf::Deg2Rad; };
    cone->setLimit(clampSpan(m_swing1Limit), clampSpan(m_swing2Limit), halfRange);
    return cone;
}

}  // namespace engine
