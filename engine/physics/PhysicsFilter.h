#pragma once
// Internal to engine/physics: which Bullet objects and compound children may touch. Includes Bullet;
// never include it from headers that game or kit code sees.
//
// Three levels: the pair filter (body types and triggers, once when the broadphase finds a pair), the
// near callback (object layers, every step) and the child filter (layers of compound children, every
// step). Layers are checked every step so that a layer switch acts on pairs that touch already.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class PhysicsScene;

class PhysicsFilter {
public:
    struct LayerPair {
        int a, b;
    };

    static std::unique_ptr<btCollisionDispatcher> CreateDispatcher(btCollisionConfiguration* configuration,
                                                                   PhysicsScene* scene);
    static std::unique_ptr<btOverlapFilterCallback> CreatePairFilter();
    // A dynamics world whose continuous-collision sweeps skip, through `pairFilter` (made by
    // CreatePairFilter), the objects they cannot reach.
    static std::unique_ptr<btDiscreteDynamicsWorld> CreateWorld(btCollisionDispatcher* dispatcher,
                                                                btBroadphaseInterface* broadphase,
                                                                btConstraintSolver* solver,
                                                                btCollisionConfiguration* configuration,
                                                                btOverlapFilterCallback* pairFilter);
    // Contacts were cleared outside the narrow phase: no kept contact state may be trusted.
    static void ContactsCleared(btCollisionDispatcher& dispatcher);
    // Whether a continuous-collision sweep of a sphere of `radius` from `from` to `to` can report a hit
    // on `other`: false only when the sphere stays clear of the other's box, or moves clearly away
    // from a box it starts next to.
    static bool SweepMayHit(const btVector3& from, const btVector3& to, btScalar radius,
                            const btCollisionObject* other);
    // Sets Bullet's process-wide callbacks: compound child filter, mesh edge smoothing (idempotent).
    static void InstallGlobalCallbacks();
    // Whether contacts with the object's shape go through the mesh edge smoothing.
    static bool NeedsEdgeSmoothing(const btCollisionShape* shape);

    // Whether two objects may ever form a pair: not parts of one body, at least one body between them,
    // and either a trigger or a dynamic body on one side.
    static bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b);
    // The layer every collider of the object has, -1 when they differ or there are none.
    static int UniformLayer(const btCollisionObject* object);
    static bool HasLayer(const btCollisionObject* object, int layer);
    // Manifold tests for PhysicsScene::ClearManifoldsWhere.
    static bool TouchesLayerPair(const btCollisionObject* o0, const btCollisionObject* o1, const void* pair);
    static bool InvolvesObject(const btCollisionObject* o0, const btCollisionObject* o1, const void* object);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1);
    static bool SmoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                                const btCollisionObjectWrapper* w1, int part1, int index1);
};

}  // namespace engine
