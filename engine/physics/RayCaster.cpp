#include "engine/physics/RayCaster.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
        : m_from(from), m_to(to), m_segment(PrimitiveRay::MakeSegment(from, to)), m_result(query) {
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

    // Bullet's walk of one of its broadphase trees: depth first, second child first, every box the ray
    // crosses. It visits the same objects in the same order, so hits at equal distances are reported in
    // the order they always were. Boxes the ray enters beyond the nearest hit so far are opened too:
    // a body moved by MovePosition and synced for a query is tested at its new pose while its box is
    // still the old one, so its shape need not lie inside the box.
    void Walk(const btDbvt& tree) {
        if (!tree.m_root) return;
        const btDbvtNode* fixed[kStack];
        std::vector<const btDbvtNode*> grown;
        const btDbvtNode** stack = fixed;
        int capacity = kStack;
        int depth = 0;
        stack[depth++] = tree.m_root;
        // The fourth lanes take no part (only three are read back).
        const Lanes from = {m_from[0], m_from[1], m_from[2], 0};
        const Lanes inverse = {m_rayDirectionInverse[0], m_rayDirectionInverse[1], m_rayDirectionInverse[2], 0};
        do {
            const btDbvtNode* node = stack[--depth];
            if (!Enters(from, inverse, node->volume, m_lambda_max)) continue;
            if (node->isleaf()) {
                process(static_cast<const btBroadphaseProxy*>(node->data));
                // A hit at the very start cannot be beaten.
                if (m_result.m_closestHitFraction == btScalar(0)) return;
                continue;
            }
            if (depth + 2 > capacity) {
                // A very deep tree: the rest of the walk keeps its stack on the heap.
                if (grown.empty()) grown.assign(stack, stack + depth);
                grown.resize(static_cast<size_t>(capacity) * 2);
                stack = grown.data();
                capacity *= 2;
            }
            stack[depth++] = node->childs[0];
            stack[depth++] = node->childs[1];
        } while (depth > 0);
    }

private:
    // Four floats at once, on any target the compilers know (x86 SSE, arm NEON).
    typedef float Lanes __attribute__((vector_size(16)));
    static Lanes Load(const btVector3& v) {
        Lanes l;
        std::memcpy(&l, static_cast<const btScalar*>(v), sizeof l);
        return l;
    }

    // Whether the ray enters the box before `reach`: Bullet's slab test (btRayAabb2) with the three
    // axes side by side; `from` and `inverse` are the ray's start and inverse direction. The nearer of a
    // slab's two planes is the one the direction's sign picks in Bullet's test, so the entry and exit
    // distances are the same numbers.
    static bool Enters(Lanes from, Lanes inverse, const btDbvtAabbMm& box, btScalar reach) {
        Lanes t1 = (Load(box.Mins()) - from) * inverse;
        Lanes t2 = (Load(box.Maxs()) - from) * inverse;
        Lanes nearer = t1 < t2 ? t1 : t2;
        Lanes farther = t1 < t2 ? t2 : t1;
        btScalar tmin = std::max(std::max(nearer[0], nearer[1]), nearer[2]);
        btScalar tmax = std::min(std::min(farther[0], farther[1]), farther[2]);
        return tmin <= tmax && tmin < reach && tmax > 0;
    }

    static constexpr int kStack = 128;

    // Whether the shape is one PrimitiveRay solves; reports its hit if it has one.
    bool Primitive(btCollisionObject* object, const btCollisionShape& shape, const btTransform& pose, int part) {
        btScalar fraction;
        btVector3 normal;
        PrimitiveRay::Result r = PrimitiveRay::Cast(shape, pose, m_segment, fraction, normal);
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
    PrimitiveRay::Segment m_segment;
    btTransform m_fromPose, m_toPose;
    btCollisionWorld::RayResultCallback& m_result;
};

}  // namespace

void RayCaster::Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result) {
    // A ray of no length enters nothing (and has no direction for the broadphase).
    if (from == to) return;
    BroadphaseRay ray(from, to, result);
    if (auto* tree = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())) {
        ray.Walk(tree->m_sets[0]);
        if (result.m_closestHitFraction > 0) ray.Walk(tree->m_sets[1]);
    } else {
        world.getBroadphase()->rayTest(from, to, ray);
    }
}

}  // namespace engine
