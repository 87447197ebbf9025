/*
 * Turns Bullet's contact manifolds into enter and exit callbacks. Update collects the touching
 * pairs, sorts them, merges them with the sorted list of the previous step, and only then delivers
 * the exits followed by the enters. Enter data are copied out of the manifolds before those
 * callbacks run, since callbacks may change the world. ColliderRemoved ends pairs between steps or
 * from inside a callback, in which case its exits queue in m_deferred until the current event is
 * through.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Lexicographic order on (a, b): (1, 9) comes before (2, 3), and (2, 3) before (2, 5). The sort,
// the merge and Find must share it, or the diff and the lookups would miss pairs.
bool KeyLess(int64_t a0, int64_t b0, int64_t a1, int64_t b1) { return a0 < a1 || (a0 == a1 && b0 < b1); }

Collision Describe(Collider* other, Rigidbody* body) {
    Collision info;
    info.collider = other;
    info.gameObject = other->gameObject();
    info.rigidbody = body;
    info.transform = info.rigidbody ? info.rigidbody->transform() : other->transform();
    return info;
}

}  // namespace

Rigidbody* ContactTracker::OwnerOf(const Collider* c) { return c->m_link ? c->m_link->owner : nullptr; }

// A dynamic body's velocity from before the step (the solver has eaten the impact since), a kinematic
// body's from its move in the step.
btVector3 ContactTracker::ContactVelocity(const Collider* c) {
    const Rigidbody* rb = c->m_link ? c->m_link->owner : nullptr;
    if (!rb || !rb->m_link) return btVector3(0, 0, 0);
    return rb->m_isKinematic ? rb->m_link->body->getLinearVelocity() : rb->m_link->velocityBeforeStep;
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    if (m_updating) return;
    m_updating = true;

    // Which collider pairs touch now. Each manifold belongs to one collider pair (compound children get
    // one manifold each).
    m_touches.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps points in a manifold while the shapes are merely near, so look for the
        // first one under kTouchDistance; a manifold with none is no touch.
        int k = 0;
        int points = m->getNumContacts();
        while (k < points && m->getContactPoint(k).getDistance() >= kTouchDistance) ++k;
        if (k == points) continue;
        const btManifoldPoint& p = m->getContactPoint(k);
        Collider* c0 = PhysicsScene::ColliderOf(m->getBody0(), p.m_index0);
        Collider* c1 = PhysicsScene::ColliderOf(m->getBody1(), p.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        Touch t;
        // Put the smaller id in a, so the pair has the same key whichever way round Bullet holds
        // the bodies; swapped remembers the flip for the normals.
        t.swapped = c1->GetInstanceID() < c0->GetInstanceID();
        t.pair.a = t.swapped ? c1 : c0;
        t.pair.b = t.swapped ? c0 : c1;
        t.pair.idA = t.pair.a->GetInstanceID();
        t.pair.idB = t.pair.b->GetInstanceID();
        t.pair.trigger = !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
        t.manifold = m;
        t.order = i;
        m_touches.push_back(t);
    }
    std::sort(m_touches.begin(), m_touches.end(), [](const Touch& x, const Touch& y) {
        if (x.pair.idA != y.pair.idA || x.pair.idB != y.pair.idB)
            return KeyLess(x.pair.idA, x.pair.idB, y.pair.idA, y.pair.idB);
        return x.order < y.order;
    });

    // Diff against the pairs of the last step: both sorted by key. The new list reuses the old one's storage.
    std::vector<Event> exits, enters;
    std::vector<Pair>& next = m_next;
    next.clear();
    // Merge walk, smallest key first. With old pairs (1, 5), (2, 3) and touches (1, 5), (2, 7):
    // (1, 5) is carried over, (2, 3) exits as it sorts before (2, 7), then (2, 7) enters. next is
    // filled in key order and so needs no sort.
    size_t i = 0, j = 0;
    while (i < m_pairs.size() || j < m_touches.size()) {
        // One pair can have several manifolds; the sort put them side by side in [j, groupEnd), so
        // they yield one event.
        size_t groupEnd = j;
        while (groupEnd < m_touches.size() && m_touches[groupEnd].pair.idA == m_touches[j].pair.idA &&
               m_touches[groupEnd].pair.idB == m_touches[j].pair.idB)
            ++groupEnd;
        bool hasOld = i < m_pairs.size();
        bool hasNew = j < m_touches.size();
        bool oldFirst = hasOld && (!hasNew || KeyLess(m_pairs[i].idA, m_pairs[i].idB, m_touches[j].pair.idA,
                                                      m_touches[j].pair.idB));
        bool newFirst = hasNew && (!hasOld || KeyLess(m_touches[j].pair.idA, m_touches[j].pair.idB, m_pairs[i].idA,
                                                      m_pairs[i].idB));
        auto exitOf = [&](const Pair& p) { exits.push_back(ExitOf(p)); };
        auto enterOf = [&](size_t first, size_t last) {
            const Pair& p = m_touches[first].pair;
            Event e;
            e.enter = true;
            e.trigger = p.trigger;
            e.idA = p.idA;
            e.idB = p.idB;
            e.a = p.a;
            e.b = p.b;
            // The end is formed by pointer arithmetic because last may equal m_touches.size(),
            // which must not be indexed.
            if (!p.trigger) FillCollision(&m_touches[first], &m_touches[0] + last, e);
            enters.push_back(std::move(e));
            next.push_back(p);
            next.back().announced = false;
        };
        if (oldFirst) {
            exitOf(m_pairs[i++]);
        } else if (newFirst) {
            enterOf(j, groupEnd);
            j = groupEnd;
        } else {
            // Touching before and now; a collider that turned into a trigger (or back) starts over.
            if (m_pairs[i].trigger != m_touches[j].pair.trigger) {
                exitOf(m_pairs[i]);
                enterOf(j, groupEnd);
            } else {
                // Copying the old entry keeps its announced flag, on which a later exit through
                // ColliderRemoved depends.
                next.push_back(m_pairs[i]);
            }
            ++i;
            j = groupEnd;
        }
    }
    // Swap before delivering: Find and ColliderRemoved, when reached during the deliveries, must
    // work on the pairs of this step.
    m_pairs.swap(next);
    m_touches.clear();
    m_updating = false;

    for (Event& e : exits) Deliver(e);
    for (Event& e : enters) Deliver(e);
}

void ContactTracker::FillCollision(const Touch* first, const Touch* last, Event& e) const {
    Collider* a = first->pair.a;
    Collider* b = first->pair.b;
    e.forA = Describe(b, OwnerOf(b));
    e.forB = Describe(a, OwnerOf(a));
    btVector3 impulseOnA(0, 0, 0);
    // Both sides get the same points with opposite normals. The impulse sums normal times applied
    // impulse: pushes of 2 and 3 along (0, 1, 0) give A (0, 5, 0) and B (0, -5, 0).
    for (const Touch* t = first; t != last; ++t) {
        const btPersistentManifold* m = t->manifold;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() >= kTouchDistance) continue;
            // The manifold's normal points from body 1 towards body 0.
            btVector3 towardsA = t->swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
            Vector3 point = FromBt(p.getPositionWorldOnB());
            e.forA.contacts.push_back({point, FromBt(towardsA), p.getDistance(), a, b});
            e.forB.contacts.push_back({point, FromBt(-towardsA), p.getDistance(), b, a});
            impulseOnA += towardsA * p.getAppliedImpulse();
        }
    }
    btVector3 va = ContactVelocity(a), vb = ContactVelocity(b);
    e.forA.relativeVelocity = FromBt(vb - va);
    e.forB.relativeVelocity = FromBt(va - vb);
    e.forA.impulse = FromBt(impulseOnA);
    e.forB.impulse = FromBt(-impulseOnA);
}

// An exit leaves contacts, velocity and impulse at their defaults. For a collision pair both
// colliders are read here, so they must still be alive.
ContactTracker::Event ContactTracker::ExitOf(const Pair& p) {
    Event e;
    e.trigger = p.trigger;
    e.idA = p.idA;
    e.idB = p.idB;
    e.a = p.a;
    e.b = p.b;
    if (!p.trigger) {
        e.forA = Describe(p.b, OwnerOf(p.b));
        e.forB = Describe(p.a, OwnerOf(p.a));
    }
    return e;
}

ContactTracker::Pair* ContactTracker::Find(int64_t idA, int64_t idB) {
    // Relies on m_pairs being sorted. The returned pointer lasts only until the vector changes, so
    // Deliver uses it before any callback.
    auto it = std::lower_bound(
        m_pairs.begin(), m_pairs.end(), std::make_pair(idA, idB),
        [](const Pair& p, const std::pair<int64_t, int64_t>& k) { return KeyLess(p.idA, p.idB, k.first, k.second); });
    return it != m_pairs.end() && it->idA == idA && it->idB == idB ? &*it : nullptr;
}

void ContactTracker::ColliderRemoved(Collider* c) {
    std::vector<Event> exits;
    // The index moves on only when nothing is erased, since erase shifts the next pair into slot
    // i. Erasing in place keeps the list sorted for Find.
    for (size_t i = 0; i < m_pairs.size();) {
        const Pair& p = m_pairs[i];
        if (p.a != c && p.b != c) {
            ++i;
            continue;
        }
        // A pair whose enter nobody heard ends silently.
        if (p.announced) exits.push_back(ExitOf(p));
        m_pairs.erase(m_pairs.begin() + static_cast<long>(i));
    }
    if (m_delivering > 0) {
        for (Event& e : exits) m_deferred.push_back(std::move(e));
        return;
    }
    for (Event& e : exits) Deliver(e);
}

void ContactTracker::Deliver(Event& e) {
    if (e.enter) {
        // An enter whose pair ended in an earlier callback of this round is stale.
        Pair* p = Find(e.idA, e.idB);
        if (!p) return;
        // Set before the callbacks, so that if one of them removes a collider of this pair,
        // ColliderRemoved raises the matching exit.
        p->announced = true;
    }
    ++m_delivering;
    if (e.a && e.b) DeliverSide(e.a.get(), e.b.get(), e.enter, e.trigger, e.forA, e.a, e.b);
    if (e.a && e.b) DeliverSide(e.b.get(), e.a.get(), e.enter, e.trigger, e.forB, e.b, e.a);
    --m_delivering;
    if (m_delivering == 0) DeliverDeferred();
}

void ContactTracker::DeliverDeferred() {
    while (!m_deferred.empty()) {
        // Take the queue out first: callbacks of these exits may append to m_deferred while the
        // loop runs.
        std::vector<Event> batch;
        batch.swap(m_deferred);
        for (Event& e : batch) Deliver(e);
    }
}

void ContactTracker::DeliverSide(Collider* self, Collider* other, bool enter, bool trigger, const Collision& info,
                                 const Ref<Collider>& selfRef, const Ref<Collider>& otherRef) {
    // The collider's own object hears it, and so does its body's object when that is another one.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* rb = OwnerOf(self); rb && rb->gameObject() != targets[0]) targets[1] = rb->gameObject();
    // Collect the receivers before calling anyone, because a callback may add or remove components
    // and upset the iteration. The Refs show which have gone since.
    std::vector<Ref<Behaviour>> receivers;
    for (GameObject* go : targets) {
        if (!go || !go->activeInHierarchy()) continue;
        for (auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
    }
    for (auto& ref : receivers) {
        Behaviour* b = ref.get();
        // Callbacks before this one may have destroyed or deactivated anything.
        if (!b || !selfRef || !otherRef || !b->gameObject()->activeInHierarchy()) continue;
        if (trigger) {
            if (enter)
                b->OnTriggerEnter(other);
            else
                b->OnTriggerExit(other);
        } else {
            if (enter)
                b->OnCollisionEnter(info);
            else
                b->OnCollisionExit(info);
        }
    }
}

}  // namespace engine
