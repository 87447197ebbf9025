#pragma once
// Internal to engine/physics: the Bullet world of one engine World and everything that joined it.
// Includes Bullet; never include it from headers that game or kit code sees.
//
// Structure changes (a collider or body joining or leaving, a shape changing) take the affected body out
// of the Bullet world at once and rebuild it lazily, before the next step or query. Every fixed step:
// follow transforms and apply Move* targets, one stepSimulation, write dynamic poses back, then
// dispatch contact enters and exits (ContactTracker).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsLinks.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class World;

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene of World::Current(), null without a world.
    static PhysicsScene* Current();

    btDiscreteDynamicsWorld& world() { return *m_world; }
    btCollisionDispatcher& dispatcher() { return *m_dispatcher; }
    ContactTracker& contacts() { return m_contacts; }

    // ---- components joining and leaving (called from their activation callbacks)
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddCollider(Collider* c);
    // `notify`: end its contacts with exit callbacks.
    void RemoveCollider(Collider* c, bool notify = true);
    void ColliderShapeChanged(Collider* c);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void JointChanged(Joint* j);

    // ---- body state (called from Rigidbody)
    // Builds the body now if a structure change left it out of the world.
    void EnsureBuilt(Rigidbody* rb);
    void BodyTypeChanged(Rigidbody* rb);
    void BodySettingsChanged(Rigidbody* rb);
    void TeleportBody(Rigidbody* rb, Vector3 position, Quaternion rotation);
    // Object pose of a built body (its Bullet pose without the centre-of-mass offset).
    static btTransform ObjectPose(const BodyLink& link);

    // ---- frame
    void Step(float dt);
    // A new frame phase began: the next query syncs transforms first.
    void BumpEpoch() { ++m_epoch; }
    // Brings the Bullet world up to date for a query (at most once per phase).
    void SyncForQuery();
    void SyncTransforms(bool forStep);

    // ---- settings
    Vector3 gravity() const { return m_gravity; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { m_queriesHitTriggers = value; }
    float teleportDistance() const { return m_teleportDistance; }
    void SetTeleportDistance(float metres) { m_teleportDistance = metres; }
    bool LayersCollide(int a, int b) const { return (m_layerCollides[a & 31] >> (b & 31)) & 1u; }
    void SetIgnoreLayerCollision(int a, int b, bool ignore);

    // ---- lookups for queries and contacts
    // The collider behind a Bullet object; `childIndex` picks a compound child.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* object);
    // Whether a query may look at this object at all (before child-level checks).
    bool QueryMayHit(const btCollisionObject* object, int layerMask, bool hitTriggers) const;
    bool QueryAccepts(const Collider* c, int layerMask, bool hitTriggers) const;
    // World pose of a collider's shape (its object's pose moved to the shape's centre).
    static btTransform ColliderPose(const Collider* c);

    size_t bodyCount() const { return m_bodies.size(); }

private:
    void Flush();
    void Build(Rigidbody* rb);
    void Unbuild(Rigidbody* rb);
    void ApplyBodyType(Rigidbody* rb);
    void ApplySettings(Rigidbody* rb);
    void Attach(Collider* c, Rigidbody* owner);
    void Detach(Collider* c);
    void MakeStatic(Collider* c);
    void Rehome(Collider* c);
    bool EnsureShape(Collider* c, bool forDynamicBody);
    void DestroyObject(ColliderLink& link);
    Rigidbody* FindOwner(const Collider* c, const Rigidbody* exclude) const;
    void SyncStatic(Collider* c);
    // Wakes the sleeping dynamic bodies around the object's box.
    void WakeAround(const btCollisionObject* object);
    // Neither the body nor its colliders moved, changed layer or wait for a move since the last sync.
    static bool Quiet(const BodyLink& link, bool forStep);
    void SyncBody(Rigidbody* rb, bool forStep);
    // What the step's aftermath compares against: awake, velocity and centre of mass as the step begins.
    static void RecordBeforeStep(BodyLink& link);
    // Refreshes the object's cached layers (user indices 2 and 3, see PhysicsLinks.h).
    static void CacheLayers(btCollisionObject* object);
    void ClearFrozenAxes();
    void WriteBack();
    void LayerChanged(Collider* c);
    void ClearManifoldsWhere(bool (*test)(const btCollisionObject*, const btCollisionObject*, const void*),
                             const void* context);

    // A pose the step gives a body, written to its transform after the step.
    struct Write {
        int depth;  // ancestors of the body's transform; parents are written first
        Rigidbody* rb;
        btTransform pose;
    };

    World& m_engineWorld;
    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btOverlapFilterCallback> m_pairFilter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    ContactTracker m_contacts;

    std::vector<Rigidbody*> m_bodies;         // in the order they joined
    std::vector<Collider*> m_statics;         // colliders without a body
    std::vector<Rigidbody*> m_unbuilt;        // bodies waiting for Build
    std::vector<Collider*> m_scratchStatics;  // copy of m_statics walked by a sync
    std::unique_ptr<JointSet> m_joints;       // constraints of the joints that joined
    std::vector<Write> m_writes;              // scratch of WriteBack

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    bool m_queriesHitTriggers = true;
    float m_teleportDistance = 1.0f;  // metres per step beyond which a followed transform jumps
    uint32_t m_layerCollides[32];     // bit j of entry i: layers i and j collide
    uint64_t m_epoch = 1;             // bumped at every frame phase and step
    uint64_t m_syncedEpoch = 0;       // epoch of the last query sync
    bool m_stepping = false;
};

}  // namespace engine
