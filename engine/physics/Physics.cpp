/*
 * Answers ray, overlap and penetration questions about the current PhysicsScene and forwards
 * settings to it. Ray and overlap queries share one path: find the scene, refuse unusable input,
 * sync transforms, let Bullet report into a callback, then convert the results. The callbacks
 * filter twice, first a whole Bullet object and then the single collider, because one object can
 * carry several colliders. Without a world, setters do nothing, queries find nothing and the plain
 * getters return defaults.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RayCaster.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Rays longer than this are cut: Bullet needs a finite end point.
constexpr float kMaxRayLength = 1.0e5f;

// Returns null after logging, so callers must test the result. The getters that have a default ask
// PhysicsScene::Current() themselves and stay silent.
PhysicsScene* SceneFor(const char* what) {
    PhysicsScene* scene = PhysicsScene::Current();
    ENGINE_DEV_ASSERT(scene, "Physics: called without a world");
    if (!scene) Debug::LogError(std::string("Physics::") + what + " called without a world");
    return scene;
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    ENGINE_DEV_FAIL("Physics: layer out of range");
    Debug::LogError(std::string("Physics::") + what + ": layer " + std::to_string(layer) + " is not in 0..31");
    return false;
}

// Ignore matches neither test and gives false, whatever the scene's setting is.
bool HitTriggers(const PhysicsScene& scene, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && scene.queriesHitTriggers());
}

// Compound children report their index as the triangle index of a part -1 (see btCollisionWorld).
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    // Null info also gives -1, which stands for "no child" when passed on to ColliderOf.
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = FromBt(point);
    // A zero normal is passed through as it is, since normalizing it would divide by zero.
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // A collider attached to a body reports the body's transform, not its own; hit.collider still
    // leads to the exact part.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    return hit;
}

// Keeps the nearest accepted hit. The base class stores its point, normal and fraction, and this
// struct adds the collider they belong to.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const PhysicsScene& s, int m, bool t)
        : ClosestRayResultCallback(from, to), scene(s), mask(m), triggers(t) {}
    // A coarse test on the whole object before its shape is examined. It can only rule objects
    // out; addSingleResult still decides for each collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return scene.QueryMayHit(o, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsScene::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // Handing back the unchanged fraction keeps a refused collider from shortening the ray.
        // With an accepted hit at 0.6, a refused one at 0.3 returns 0.6, so a collider at 0.5 can
        // still win.
        if (!scene.QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
        // The base overwrites its stored hit on each call, so collider must change together with
        // it. This relies on hits being reported only up to m_closestHitFraction, as Bullet does.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const PhysicsScene& scene;
    int mask;
    bool triggers;
    Collider* collider = nullptr;
};

// Collects each accepted hit in the order reported; RaycastAll sorts them afterwards. Hits are not
// merged by collider, so one collider may appear more than once.
struct AllRay : btCollisionWorld::RayResultCallback {
    AllRay(const btVector3& f, const btVector3& t, const PhysicsScene& s, int m, bool trig)
        : from(f), to(t), scene(s), mask(m), triggers(trig) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return scene.QueryMayHit(o, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsScene::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // Keep the whole ray: every hit counts, not only the nearest.
        if (!scene.QueryAccepts(c, mask, triggers)) return 1.0f;
        // Despite its name, m_hitNormalLocal is already in world space when the flag is set.
        // Otherwise only the object's rotation is applied, as a direction has no position.
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For a ray from z = 0 to z = 20, a fraction of 0.25 gives the point z = 5 and the
        // distance 5.
        btVector3 point = from.lerp(to, r.m_hitFraction);
        hits.push_back(MakeHit(c, point, normal, r.m_hitFraction * (to - from).length()));
        // The base class's hasHit() looks at this field, and nothing else here sets it.
        m_collisionObject = r.m_collisionObject;
        return 1.0f;
    }
    btVector3 from, to;
    const PhysicsScene& scene;
    int mask;
    bool triggers;
    std::vector<RaycastHit> hits;
};

// Collects colliders touching a query object (distance <= 0), each once.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* q, const PhysicsScene& s, int m, bool t)
        : query(q), scene(s), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && scene.QueryMayHit(o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet can also report points where the shapes are still a little apart; those have a
        // positive distance.
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the two objects in either order, so the query has to be recognised
        // before the other side and its child index are picked.
        bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
        Collider* c = PhysicsScene::ColliderOf(other->getCollisionObject(), queryFirst ? i1 : i0);
        if (!scene.QueryAccepts(c, mask, triggers)) return 0;
        // One collider can yield several contact points, hence the search before adding.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* query;
    const PhysicsScene& scene;
    int mask;
    bool triggers;
    std::vector<Collider*> found;
};

// Shared by the sphere and box queries. The query object lives on the stack and is never added to
// the world, so it borrows the caller's shape only for the length of this call.
std::vector<Collider*> Overlap(PhysicsScene& scene, btCollisionShape& shape, const btTransform& pose, int mask,
                               QueryTriggerInteraction q) {
    scene.SyncForQuery();
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCollector collector(&query, scene, mask, HitTriggers(scene, q));
    scene.world().contactTest(&query, collector);
    // The order colliders joined the world, whatever order Bullet found them in.
    std::sort(collector.found.begin(), collector.found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return collector.found;
}

// Fills from, to and length only when it returns true. An infinite maxDistance becomes
// kMaxRayLength: from the origin along (0, 0, 2), the ray ends at (0, 0, 100000) and length is
// 100000.
bool RayEnds(Vector3 origin, Vector3 direction, float maxDistance, btVector3& from, btVector3& to, float& length) {
    Vector3 d = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused together with zero and
    // negative ones.
    if (d.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    length = std::min(maxDistance, kMaxRayLength);
    from = ToBt(origin);
    to = ToBt(origin + d * length);
    return true;
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene ? scene->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vector3 g) {
    // A NaN or infinite gravity would spread into the velocity and then the position of each body
    // it acts on.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        ENGINE_DEV_FAIL("Physics::SetGravity: not a finite number");
        Debug::LogError("Physics::SetGravity ignored a value that is not a finite number");
        return;
    }
    if (PhysicsScene* scene = SceneFor("SetGravity")) scene->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene ? scene->queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsScene* scene = SceneFor("SetQueriesHitTriggers")) scene->SetQueriesHitTriggers(value);
}

float Physics::kinematicTeleportDistance() {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene ? scene->teleportDistance() : 1.0f;
}

void Physics::SetKinematicTeleportDistance(float metres) {
    // Negative distances are stored as 0.
    if (PhysicsScene* scene = SceneFor("SetKinematicTeleportDistance"))
        scene->SetTeleportDistance(std::max(metres, 0.0f));
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsScene* scene = SceneFor("IgnoreLayerCollision");
    // The tests stop at the first failure, so a missing world or a bad first layer logs one error
    // rather than several.
    if (!scene || !ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    scene->SetIgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsScene* scene = SceneFor("GetIgnoreLayerCollision");
    if (!scene || !ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision"))
        return false;
    // The scene answers whether the layers collide, the opposite of the question asked here. The
    // early return of false therefore means "not ignored".
    return !scene->LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (PhysicsScene* scene = SceneFor("SyncTransforms")) scene->SyncTransforms(false);
}

// Writes hit only on success; on false the caller's value is untouched.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    PhysicsScene* scene = SceneFor("Raycast");
    btVector3 from, to;
    float length = 0.0f;
    if (!scene || !RayEnds(origin, direction, maxDistance, from, to, length)) return false;
    // Must come before the cast, or the ray would test poses from before the latest sync.
    scene->SyncForQuery();
    ClosestRay ray(from, to, *scene, layerMask, HitTriggers(*scene, queryTriggers));
    RayCaster::Cast(scene->world(), from, to, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    // The fraction runs from 0 to 1 over the cut ray, so multiplying by length gives metres: 0.25
    // of a 20 metre ray is 5.
    hit = MakeHit(ray.collider, ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction * length);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggers) {
    PhysicsScene* scene = SceneFor("RaycastAll");
    btVector3 from, to;
    float length = 0.0f;
    if (!scene || !RayEnds(origin, direction, maxDistance, from, to, length)) return {};
    scene->SyncForQuery();
    AllRay ray(from, to, *scene, layerMask, HitTriggers(*scene, queryTriggers));
    RayCaster::Cast(scene->world(), from, to, ray);
    // The cast reports hits in no promised order. A stable sort leaves hits at equal distance in
    // the order they were reported.
    std::stable_sort(ray.hits.begin(), ray.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return ray.hits;
}

// Builds temporary shapes for both colliders, tests just that pair and keeps the deepest contact.
// The poses come from the arguments, so no transform sync is needed, but the scale is still read
// from each object's transform.
bool Physics::ComputePenetration(Collider* colliderA, Vector3 positionA, Quaternion rotationA, Collider* colliderB,
                                 Vector3 positionB, Quaternion rotationB, Vector3& direction, float& distance) {
    // Cleared first, so each return of false leaves both outputs at zero.
    direction = Vector3::zero();
    distance = 0.0f;
    if (!colliderA || !colliderB) {
        ENGINE_DEV_FAIL("Physics::ComputePenetration: a null collider");
        Debug::LogError("Physics::ComputePenetration needs two colliders");
        return false;
    }
    // Each collider's shape at its object's scale, placed at the given pose.
    auto shapeOf = [](Collider* c) {
        return std::unique_ptr<btCollisionShape>(c->CreateShape(c->transform()->lossyScale(), false));
    };
    // The collision objects below hold plain pointers to these shapes. Declared earlier, the
    // shapes are destroyed later.
    std::unique_ptr<btCollisionShape> shapeA = shapeOf(colliderA);
    std::unique_ptr<btCollisionShape> shapeB = shapeOf(colliderB);
    if (!shapeA || !shapeB) return false;
    // Collision margins round box corners and pad hulls; a depth wants the exact shapes.
    for (btCollisionShape* s : {shapeA.get(), shapeB.get()}) {
        // A box keeps its outer size when its margin changes and only its corners get sharper,
        // while a hull grows by its margin. That is why the hull's goes to zero.
        if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) s->setMargin(0.001f);
        if (s->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) s->setMargin(0.0f);
    }
    auto place = [](Collider* c, Vector3 p, Quaternion q) {
        // Scale first, then rotate: a centre of (1, 0, 0) at scale (2, 1, 1), turned 90 degrees
        // about Z, becomes (0, 2, 0). At position (0, 5, 0) the shape then sits at (0, 7, 0).
        Vector3 centre = q * Vector3::Scale(c->shapeCenter(), c->transform()->lossyScale());
        return ToBt(p + centre, q);
    };
    btCollisionObject a, b;
    a.setCollisionShape(shapeA.get());
    a.setWorldTransform(place(colliderA, positionA, rotationA));
    b.setCollisionShape(shapeB.get());
    b.setWorldTransform(place(colliderB, positionB, rotationB));

    // Keeps the deepest contact and the direction in which colliderA must move. Bullet may swap
    // the pair, so the normal is flipped whenever A is not the first object.
    struct Deepest : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* first = nullptr;
        float depth = 0.0f;
        btVector3 out{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet gives overlap as a negative distance. Distances of -0.02, -0.10 and 0.03
            // leave depth at 0.10; since depth starts at 0, points that are apart or just touching
            // never count.
            float d = -cp.getDistance();
            if (d <= depth) return 0;
            depth = d;
            // The normal points from the second object towards the first.
            out = w0->getCollisionObject() == first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            return 0;
        }
    } deepest;
    // Must be set before the test, or each contact would look swapped and the direction would come
    // out reversed.
    deepest.first = &a;
    PhysicsScene* scene = SceneFor("ComputePenetration");
    if (!scene) return false;
    // The world supplies the collision algorithms; neither object is added to it. This callback
    // applies no layer or trigger filter.
    scene->world().contactPairTest(&a, &b, deepest);
    // The length test protects normalized() below from dividing by zero.
    if (deepest.depth <= 0.0f || deepest.out.length2() == 0.0f) return false;
    direction = FromBt(deepest.out.normalized());
    distance = deepest.depth;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction queryTriggers) {
    PhysicsScene* scene = SceneFor("OverlapSphere");
    // A NaN radius fails this comparison too. Zero is accepted and raised to a tiny sphere below,
    // which makes it a point query.
    if (!scene || !(radius >= 0.0f)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(*scene, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction queryTriggers) {
    PhysicsScene* scene = SceneFor("OverlapBox");
    if (!scene) return {};
    // Negative extents count by their size, and flat ones get a minimum thickness so that the box
    // keeps a volume.
    btVector3 h(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape box(h);
    // The margin is taken from inside the box, so it must stay below the thinnest half extent.
    // Half extents of (1, 0.02, 1) give 0.01; a box of (1, 1, 1) gets 0.04.
    box.setMargin(std::min(0.04f, 0.5f * h[h.minAxis()]));
    return Overlap(*scene, box, ToBt(center, orientation), layerMask, queryTriggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction queryTriggers) {
    // Gathers and sorts the full list just to see whether it is empty, so it costs as much as
    // OverlapSphere. The default layer mask differs, though: this one leaves out the Ignore
    // Raycast layer.
    return !OverlapSphere(center, radius, layerMask, queryTriggers).empty();
}

}  // namespace engine
