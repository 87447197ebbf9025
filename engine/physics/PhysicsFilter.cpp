#include "engine/physics/PhysicsFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

class PairFilterCallback : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PhysicsFilter::PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                          static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsScene* owner)
        : btCollisionDispatcher(configuration), scene(owner) {}
    PhysicsScene* scene;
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
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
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
