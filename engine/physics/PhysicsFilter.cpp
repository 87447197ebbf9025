#include "engine/physics/PhysicsFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <cstring>
#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// How close (metres) a swept sphere may come to an object's box and still be left out of the sweep.
// Bullet's sweep reports a hit only once the sphere is within a millimetre of the shape.
constexpr btScalar kSweepClearance = 0.01f;

class PairFilterCallback : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!PhysicsFilter::PairAllowed(o0, o1)) return false;
        if (m_sweepStep <= 0.0f) return true;
        // Bullet asks with the candidate first and the swept body second, one body's candidates in a row.
        const btRigidBody* body = btRigidBody::upcast(o1);
        if (!body || body->isStaticOrKinematicObject()) return true;
        if (body != m_swept) {
            // Where Bullet's sweep ends: where the body's velocity takes it in the step.
            btTransform predicted;
            const_cast<btRigidBody*>(body)->predictIntegratedTransform(m_sweepStep, predicted);
            m_swept = body;
            m_sweptTo = predicted.getOrigin();
        }
        return PhysicsFilter::SweepMayHit(body->getWorldTransform().getOrigin(), m_sweptTo,
                                          body->getCcdSweptSphereRadius(), o0);
    }
    // The world's sweeps over a step of `step` seconds begin (0: they ended).
    void SetSweepStep(btScalar step) {
        m_sweepStep = step;
        m_swept = nullptr;
    }

private:
    btScalar m_sweepStep = 0.0f;
    mutable const btRigidBody* m_swept = nullptr;  // the body whose sweep end is m_sweptTo
    mutable btVector3 m_sweptTo;
};

// The world's continuous-collision sweeps ask the pair filter about every object near a swept body's
// path: while they run, the filter also leaves out objects the sweep cannot reach.
class SweepingWorld : public btDiscreteDynamicsWorld {
public:
    SweepingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, PairFilterCallback* filter)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), m_filter(filter) {}

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        m_filter->SetSweepStep(timeStep);
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        m_filter->SetSweepStep(0.0f);
    }
    void integrateTransforms(btScalar timeStep) override {
        m_filter->SetSweepStep(timeStep);
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        m_filter->SetSweepStep(0.0f);
    }

private:
    PairFilterCallback* m_filter;
};

// What a trigger pair's objects looked like when its contacts were last computed.
struct TriggerPairState {
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
    btTransform poseA, poseB;
    int shapeRevisionA = 0, shapeRevisionB = 0;
    uint64_t generation = 0;  // the dispatcher's contact generation then
    uint64_t step = 0;        // the last step that saw the pair
};

int ShapeRevision(const btCollisionObject* o) {
    const btCollisionShape* s = o->getCollisionShape();
    return s->isCompound() ? static_cast<const btCompoundShape*>(s)->getUpdateRevision() : 0;
}

// Bit for bit, leaving out the fourth (padding) lane of each vector.
bool SamePose(const btTransform& x, const btTransform& y) {
    auto same = [](const btVector3& u, const btVector3& v) {
        return std::memcmp(&u[0], &v[0], 3 * sizeof(btScalar)) == 0;
    };
    return same(x.getOrigin(), y.getOrigin()) && same(x.getBasis()[0], y.getBasis()[0]) &&
           same(x.getBasis()[1], y.getBasis()[1]) && same(x.getBasis()[2], y.getBasis()[2]);
}

class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsScene* owner)
        : btCollisionDispatcher(configuration), scene(owner) {}

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        ++step;
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        // Pairs that ended left their states behind.
        if (step % 64 == 0)
            for (auto it = triggerPairs.begin(); it != triggerPairs.end();)
                it = it->second.step + 1 < step ? triggerPairs.erase(it) : std::next(it);
    }

    PhysicsScene* scene;
    // Keyed by the pair's collision algorithm, which lives as long as the pair's contacts.
    std::unordered_map<const btCollisionAlgorithm*, TriggerPairState> triggerPairs;
    uint64_t step = 0;
    uint64_t generation = 1;  // bumped whenever contacts are cleared outside the narrow phase
};

}  // namespace

std::unique_ptr<btCollisionDispatcher> PhysicsFilter::CreateDispatcher(btCollisionConfiguration* configuration,
                                                                       PhysicsScene* scene) {
    auto d = std::make_unique<FilteringDispatcher>(configuration, scene);
    d->setNearCallback(NearCallback);
    return d;
}

std::unique_ptr<btOverlapFilterCallback> PhysicsFilter::CreatePairFilter() {
    return std::make_unique<PairFilterCallback>();
}

std::unique_ptr<btDiscreteDynamicsWorld> PhysicsFilter::CreateWorld(btCollisionDispatcher* dispatcher,
                                                                    btBroadphaseInterface* broadphase,
                                                                    btConstraintSolver* solver,
                                                                    btCollisionConfiguration* configuration,
                                                                    btOverlapFilterCallback* pairFilter) {
    return std::make_unique<SweepingWorld>(dispatcher, broadphase, solver, configuration,
                                           static_cast<PairFilterCallback*>(pairFilter));
}

void PhysicsFilter::ContactsCleared(btCollisionDispatcher& dispatcher) {
    ++static_cast<FilteringDispatcher&>(dispatcher).generation;
}

bool PhysicsFilter::SweepMayHit(const btVector3& from, const btVector3& to, btScalar radius,
                                const btCollisionObject* other) {
    const btCollisionShape* shape = other->getCollisionShape();
    if (!shape) return true;
    // Bullet's sweep moves a sphere from `from` to `to` past the other object standing where it is now.
    btScalar reach = radius + kSweepClearance;
    btVector3 pathMin = from, pathMax = from;
    pathMin.setMin(to);
    pathMax.setMax(to);
    btVector3 boxMin, boxMax;
    shape->getAabb(other->getWorldTransform(), boxMin, boxMax);
    for (int i = 0; i < 3; ++i)
        if (pathMin[i] - reach > boxMax[i] || pathMax[i] + reach < boxMin[i]) return false;
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    // A turned box: the same test in its own axes.
    auto* box = static_cast<const btBoxShape*>(shape);
    btVector3 half = box->getHalfExtentsWithMargin();
    btTransform inverse = other->getWorldTransform().inverse();
    btVector3 a = inverse * from, b = inverse * to;
    for (int i = 0; i < 3; ++i)
        if (btMin(a[i], b[i]) - reach > half[i] || btMax(a[i], b[i]) + reach < -half[i]) return false;
    // Moving away: the sweep first finds the normal from the box's core (the box inside its margin)
    // to the sphere's centre and gives up at once unless the motion closes in along it. Only a clear
    // case counts, well beyond the error of Bullet's normal.
    btVector3 core = box->getHalfExtentsWithoutMargin();
    btVector3 nearest = a;
    nearest.setMax(-core);
    nearest.setMin(core);
    btVector3 outward = a - nearest;
    btScalar gap = outward.length();
    btVector3 motion = b - a;
    return !(gap > kSweepClearance && motion.dot(outward) > gap * (0.002f + 0.01f * motion.length()));
}

void PhysicsFilter::InstallGlobalCallbacks() {
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
    gContactAddedCallback = SmoothMeshEdges;
}

bool PhysicsFilter::NeedsEdgeSmoothing(const btCollisionShape* shape) {
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) return true;
    if (!shape->isCompound()) return false;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (compound->getChildShape(i)->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) return true;
    return false;
}

bool PhysicsFilter::SmoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                    const btCollisionObjectWrapper* w1, int part1, int index1) {
    // Convex-against-mesh manifolds put the mesh second, which is the side Bullet's fix expects.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, nullptr, part1, index1);
    return true;
}

void PhysicsFilter::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    int la = a->getUserIndex2();
    int lb = b->getUserIndex2();
    PhysicsScene* scene = static_cast<FilteringDispatcher&>(dispatcher).scene;
    if (la >= 0 && lb >= 0 && !scene->LayersCollide(la, lb)) {
        // Dropping the algorithm drops its contacts; the pair stays, so switching back needs no re-find.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    // A trigger pair's contacts only say whether it touches. When neither object moved or changed
    // since they were computed, Bullet would compute the same again: keep them. This is what spares
    // a trigger, awake for good, the narrow phase against everything asleep inside it.
    bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    auto& d = static_cast<FilteringDispatcher&>(dispatcher);
    if (!trigger || !dispatcher.needsCollision(a, b)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // An algorithm there before this call was made by an earlier one: its state is ours to trust.
    if (pair.m_algorithm) {
        auto it = d.triggerPairs.find(pair.m_algorithm);
        if (it != d.triggerPairs.end()) {
            TriggerPairState& s = it->second;
            if (s.a == a && s.b == b && s.generation == d.generation && SamePose(s.poseA, a->getWorldTransform()) &&
                SamePose(s.poseB, b->getWorldTransform()) && s.shapeRevisionA == ShapeRevision(a) &&
                s.shapeRevisionB == ShapeRevision(b)) {
                s.step = d.step;
                return;
            }
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm) return;
    TriggerPairState& s = d.triggerPairs[pair.m_algorithm];
    s.a = a;
    s.b = b;
    s.poseA = a->getWorldTransform();
    s.poseB = b->getWorldTransform();
    s.shapeRevisionA = ShapeRevision(a);
    s.shapeRevisionB = ShapeRevision(b);
    s.generation = d.generation;
    s.step = d.step;
}

bool PhysicsFilter::ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    if (!c0 || !c1 || !c0->m_link || !c1->m_link) return true;
    return c0->m_link->scene->LayersCollide(c0->m_link->layer, c1->m_link->layer);
}

bool PhysicsFilter::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    struct Side {
        const Rigidbody* body = nullptr;
        bool trigger = false;
        bool moving = false;  // a dynamic body
        bool known = false;   // one of ours, with something to touch with
    };
    auto describe = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kBodyObject) {
            auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
            s.body = rb;
            s.moving = !o->isStaticOrKinematicObject();
            s.known = !rb->m_link->shapeColliders.empty();
        } else if (o->getUserIndex() == kColliderObject) {
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            s.body = c->m_link->owner;
            s.trigger = c->m_isTrigger;
            s.known = true;
        }
        return s;
    };
    Side sa = describe(a), sb = describe(b);
    if (!sa.known || !sb.known) return false;
    if (sa.body && sa.body == sb.body) return false;
    if (!sa.body && !sb.body) return false;
    if (sa.trigger || sb.trigger) return true;
    return sa.moving || sb.moving;
}

int PhysicsFilter::UniformLayer(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderObject)
        return static_cast<const Collider*>(object->getUserPointer())->m_link->layer;
    if (object->getUserIndex() != kBodyObject) return -1;
    const auto& parts = static_cast<const Rigidbody*>(object->getUserPointer())->m_link->shapeColliders;
    if (parts.empty()) return -1;
    int layer = parts.front()->m_link->layer;
    for (const Collider* c : parts)
        if (c->m_link->layer != layer) return -1;
    return layer;
}

bool PhysicsFilter::HasLayer(const btCollisionObject* object, int layer) {
    if (object->getUserIndex() == kColliderObject)
        return static_cast<const Collider*>(object->getUserPointer())->m_link->layer == layer;
    if (object->getUserIndex() != kBodyObject) return false;
    for (const Collider* c : static_cast<const Rigidbody*>(object->getUserPointer())->m_link->shapeColliders)
        if (c->m_link->layer == layer) return true;
    return false;
}

bool PhysicsFilter::TouchesLayerPair(const btCollisionObject* o0, const btCollisionObject* o1, const void* pair) {
    auto* p = static_cast<const LayerPair*>(pair);
    return (HasLayer(o0, p->a) && HasLayer(o1, p->b)) || (HasLayer(o0, p->b) && HasLayer(o1, p->a));
}

bool PhysicsFilter::InvolvesObject(const btCollisionObject* o0, const btCollisionObject* o1, const void* object) {
    return o0 == object || o1 == object;
}

}  // namespace engine
