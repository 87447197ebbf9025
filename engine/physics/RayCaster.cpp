#include "engine/physics/RayCaster.h"

#include "engine/physics/PrimitiveRay.h"

namespace engine {

namespace {

// Hands a compound part's hits from Bullet's own test on to the query, marked with the part's index.
struct PartHits : btCollisionWorld::RayResultCallback {
    PartHits(int part, btCollisionWorld::RayResultCallback& query) : index(part), result(query) {
        m_closestHitFraction = query.m_closestHitFraction;
        m_flags = query.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return result.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = index;
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        btScalar answer = result.addSingleResult(r, normalInWorldSpace);
        m_closestHitFraction = result.m_closestHitFraction;
        return answer;
    }
    int index;
    btCollisionWorld::RayResultCallback& result;
};

class BroadphaseRay : public btBroadphaseRayCallback {
public:
    BroadphaseRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& query)
        : m_from(from), m_to(to), m_result(query) {
        m_fromPose.setIdentity();
        m_fromPose.setOrigin(from);
        m_toPose.setIdentity();
        m_toPose.setOrigin(to);
        // The broadphase's ray-box test reads these; set as Bullet's world ray test sets them.
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at the very start cannot be beaten.
        if (m_result.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!m_result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (Primitive(object, *shape, pose, -1)) return true;
        if (shape->isCompound())
            Compound(object, static_cast<const btCompoundShape&>(*shape), pose);
        else
            btCollisionWorld::rayTestSingle(m_fromPose, m_toPose, object, shape, pose, m_result);
        return true;
    }

private:
    // Whether the shape is one PrimitiveRay solves; reports its hit if it has one.
    bool Primitive(btCollisionObject* object, const btCollisionShape& shape, const btTransform& pose, int part) {
        btScalar fraction;
        btVector3 normal;
        PrimitiveRay::Result r = PrimitiveRay::Cast(shape, pose, m_from, m_to, fraction, normal);
        if (r == PrimitiveRay::Result::NotPrimitive) return false;
        // Only a nearer hit is reported, as Bullet's convex test does.
        if (r == PrimitiveRay::Result::Hit && fraction < m_result.m_closestHitFraction) {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = part;
            btCollisionWorld::LocalRayResult hit(object, part >= 0 ? &info : nullptr, normal, fraction);
            m_result.addSingleResult(hit, true);
        }
        return true;
    }

    void Compound(btCollisionObject* object, const btCompoundShape& compound, const btTransform& pose) {
        struct Parts : btDbvt::ICollide {
            BroadphaseRay& ray;
            btCollisionObject* object;
            const btCompoundShape& compound;
            const btTransform& pose;
            Parts(BroadphaseRay& r, btCollisionObject* o, const btCompoundShape& c, const btTransform& p)
                : ray(r), object(o), compound(c), pose(p) {}
            void Process(const btDbvtNode* leaf) override { Part(leaf->dataAsInt); }
            void Part(int i) {
                const btCollisionShape* shape = compound.getChildShape(i);
                btTransform partPose = pose * compound.getChildTransform(i);
                if (ray.Primitive(object, *shape, partPose, i)) return;
                PartHits hits(i, ray.m_result);
                btCollisionWorld::rayTestSingle(ray.m_fromPose, ray.m_toPose, object, shape, partPose, hits);
            }
        } parts(*this, object, compound, pose);
        // Parts in the order Bullet's compound ray test visits them: through the parts' tree if there is one.
        if (const btDbvt* tree = compound.getDynamicAabbTree()) {
            btVector3 localFrom = pose.inverseTimes(m_fromPose).getOrigin();
            btVector3 localTo = pose.inverseTimes(m_toPose).getOrigin();
            btDbvt::rayTest(tree->m_root, localFrom, localTo, parts);
        } else {
            for (int i = 0; i < compound.getNumChildShapes(); ++i) parts.Part(i);
        }
    }

    btVector3 m_from, m_to;
    btTransform m_fromPose, m_toPose;
    btCollisionWorld::RayResultCallback& m_result;
};

}  // namespace

void RayCaster::Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result) {
    // A ray of no length enters nothing (and has no direction for the broadphase).
    if (from == to) return;
    BroadphaseRay ray(from, to, result);
    world.getBroadphase()->rayTest(from, to, ray);
}

}  // namespace engine
