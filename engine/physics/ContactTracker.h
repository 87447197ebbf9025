#pragma once
// Internal to engine/physics: which collider pairs touch, diffed after every step into enter and exit
// callbacks for the behaviours of both sides. Includes Bullet; never include it from headers that game
// or kit code sees.
//
// Pairs are keyed by the colliders' instance ids (smaller first) and kept sorted, so callbacks come in
// the same order run after run. Callbacks may change the world freely: each delivery re-checks that the
// colliders are alive, an enter is dropped when its pair ended before its turn, and exits caused by a
// callback wait until both sides have heard the event being delivered.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class PhysicsScene;
class Rigidbody;

class ContactTracker {
public:
    explicit ContactTracker(PhysicsScene& scene) : m_scene(scene) {}

    // After a step: reads the manifolds and calls OnTrigger/OnCollision Enter and Exit.
    void Update(btCollisionDispatcher& dispatcher);
    // The collider left the world: every pair it was in ends now.
    void ColliderRemoved(Collider* c);
    // Forgets every pair without callbacks (the world is going away).
    void Clear() { m_pairs.clear(); }
    size_t pairCount() const { return m_pairs.size(); }

    // Manifold points closer than this (metres) count as touching.
    static constexpr float kTouchDistance = 0.01f;

private:
    struct Pair {
        int64_t idA = 0, idB = 0;  // instance ids, idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool announced = false;  // its enter was delivered, so its end gets an exit
    };
    struct Touch {
        Pair pair;
        const btPersistentManifold* manifold = nullptr;
        bool swapped = false;  // manifold body 0 is collider b
        int order = 0;         // manifold index, for a stable order
    };
    struct Event {
        bool enter = false;
        bool trigger = false;
        int64_t idA = 0, idB = 0;
        Ref<Collider> a, b;
        Collision forA, forB;  // collision events: what each side receives
    };

    static btVector3 ContactVelocity(const Collider* c);
    // The collider's body without syncing the world (attachedRigidbody() may sync).
    static Rigidbody* OwnerOf(const Collider* c);
    void FillCollision(const Touch* first, const Touch* last, Event& e) const;
    Pair* Find(int64_t idA, int64_t idB);
    // The exit event of a pair that ends.
    static Event ExitOf(const Pair& p);
    void Deliver(Event& e);
    // Delivers exits that callbacks caused, once the event that caused them is through.
    void DeliverDeferred();
    void DeliverSide(Collider* self, Collider* other, bool enter, bool trigger, const Collision& info,
                     const Ref<Collider>& selfRef, const Ref<Collider>& otherRef);

    PhysicsScene& m_scene;
    std::vector<Pair> m_pairs;      // touching now, sorted by (idA, idB)
    std::vector<Touch> m_touches;   // scratch of Update
    std::vector<Pair> m_next;       // scratch of Update: the pairs touching after it, swapped with m_pairs
    std::vector<Event> m_deferred;  // exits raised while an event was being delivered
    int m_delivering = 0;           // depth of Deliver calls
    bool m_updating = false;
};

}  // namespace engine
