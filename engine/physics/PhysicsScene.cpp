#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Every query asks for the current world's scene, and the module lookup compares names: remember the
// last answer. A scene forgets it when it goes, so a new world at the same address looks it up again.
struct CurrentCache {
    const World* world = nullptr;
    PhysicsScene* scene = nullptr;
};
CurrentCache g_current;

// Exact comparison: a shape is rebuilt whenever the scale moved at all.
bool SameScale(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A transform holding NaN or infinity must not reach Bullet: one such box breaks the broadphase tree.
bool FinitePose(const btTransform& t, const GameObject* owner, bool& logged) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    bool ok = std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
              std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
    if (!ok && !logged) {
        Debug::LogError("Physics: '" + owner->name() +
                        "' has a pose that is not finite; its collider stays where it was");
        logged = true;
    }
    if (ok) logged = false;
    return ok;
}
}  // namespace

btTransform PhysicsScene::ColliderPose(const Collider* c) {
    const Transform* t = c->transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c->shapeCenter())));
}

// ---------------------------------------------------------------- set-up

namespace {
// Contact manifolds and collision algorithms Bullet keeps in its pools (see the constructor).
constexpr int kContactPoolSize = 256;
}  // namespace

PhysicsScene::PhysicsScene(World& world) : m_engineWorld(world), m_contacts(*this) {
    // Bullet zeroes its contact and algorithm pools up front (4096 of each by default, about 4 MB
    // touched page by page when a world is made): start smaller. Past a pool's end Bullet takes
    // each one from the heap instead, so a big street costs a few allocations, never a result.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    m_configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    m_dispatcher = PhysicsFilter::CreateDispatcher(m_configuration.get(), this);
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_pairFilter = PhysicsFilter::CreatePairFilter();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_pairFilter.get());
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = PhysicsFilter::CreateWorld(m_dispatcher.get(), m_broadphase.get(), m_solver.get(), m_configuration.get(),
                                         m_pairFilter.get());
    m_world->setGravity(ToBt(m_gravity));
    m_joints = std::make_unique<JointSet>(*m_world);
    // Sleeping and static objects keep their boxes; whatever moves them updates the box itself.
    m_world->setForceUpdateAllAabbs(false);
    PhysicsFilter::InstallGlobalCallbacks();
    for (auto& row : m_layerCollides) row = ~0u;
}

PhysicsScene::~PhysicsScene() {
    if (g_current.scene == this) g_current = {};
    // Components normally leave before the world goes; cut the links of any that did not.
    m_contacts.Clear();
    for (Collider* c : m_statics) c->m_link->owner = nullptr;
    while (!m_bodies.empty()) {
        Rigidbody* rb = m_bodies.back();
        std::vector<Collider*> riders = rb->m_link->solids;
        riders.insert(riders.end(), rb->m_link->triggers.begin(), rb->m_link->triggers.end());
        Unbuild(rb);
        for (Collider* c : riders) c->m_link->owner = nullptr;
        rb->m_link->solids.clear();
        rb->m_link->triggers.clear();
        RemoveBody(rb);
        for (Collider* c : riders) {
            if (c->m_link->staticIndex >= 0) continue;
            c->m_link->staticIndex = static_cast<int>(m_statics.size());
            m_statics.push_back(c);
        }
    }
    for (Collider* c : m_statics) {
        DestroyObject(*c->m_link);
        delete c->m_link->shape;
        delete c->m_link;
        c->m_link = nullptr;
        c->m_scene = nullptr;
    }
    m_statics.clear();
    m_joints.reset();
    m_world.reset();
}

PhysicsScene* PhysicsScene::Current() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (w == g_current.world) return g_current.scene;
    auto* scene = w->ModuleData<PhysicsScene>("physics");
    if (scene) g_current = {w, scene};
    return scene;
}

// ---------------------------------------------------------------- bodies

void PhysicsScene::AddBody(Rigidbody* rb) {
    if (rb->m_link) return;
    auto* link = new BodyLink;
    link->placeholder = new btSphereShape(0.05f);
    // A body without colliders still has the inertia of a small solid ball of its mass.
    link->unitInertia = btVector3(0.1f, 0.1f, 0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(rb->m_mass, nullptr, link->placeholder,
                                                  link->unitInertia * rb->m_mass);
    link->body = new btRigidBody(info);
    link->body->setUserPointer(rb);
    link->body->setUserIndex(kBodyObject);
    // Gravity is ours to set (per body, useGravity); the world must not overwrite it on add.
    link->body->setFlags(link->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    link->transform = rb->transform();
    rb->m_link = link;
    rb->m_scene = this;
    m_bodies.push_back(rb);
    m_unbuilt.push_back(rb);
    m_syncedEpoch = 0;

    // Colliders below that belonged to a body further up, or to none, are this body's now.
    std::vector<Transform*> stack{rb->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        if (t != rb->transform()) {
            Rigidbody* other = go->GetComponent<Rigidbody>();
            if (other && other->m_link) continue;
        }
        for (auto& comp : go->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->m_link && c->m_link->owner != rb) Rehome(c);
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

void PhysicsScene::RemoveBody(Rigidbody* rb) {
    BodyLink* link = rb->m_link;
    if (!link) return;
    Unbuild(rb);
    std::vector<Collider*> riders = link->solids;
    riders.insert(riders.end(), link->triggers.begin(), link->triggers.end());
    link->solids.clear();
    link->triggers.clear();
    link->shapeColliders.clear();
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), rb), m_bodies.end());
    m_unbuilt.erase(std::remove(m_unbuilt.begin(), m_unbuilt.end(), rb), m_unbuilt.end());
    delete link->body;
    delete link->placeholder;
    delete link;
    rb->m_link = nullptr;
    rb->m_scene = nullptr;
    // Its colliders join the next body up, or stand alone.
    for (Collider* c : riders) {
        if (!c->m_link) continue;
        c->m_link->owner = nullptr;
        Rehome(c);
    }
}

void PhysicsScene::EnsureBuilt(Rigidbody* rb) {
    if (rb->m_link && !rb->m_link->built) Build(rb);
}

void PhysicsScene::Unbuild(Rigidbody* rb) {
    BodyLink* link = rb->m_link;
    if (!link || !link->built) return;
    m_joints->DropConstraintsOf(rb);
    if (link->inWorld) {
        m_world->removeRigidBody(link->body);
        link->inWorld = false;
    }
    link->body->setCollisionShape(link->placeholder);
    delete link->compound;
    link->compound = nullptr;
    for (Collider* t : link->triggers) DestroyObject(*t->m_link);
    link->shapeColliders.clear();
    link->built = false;
    m_unbuilt.push_back(rb);
}

void PhysicsScene::Build(Rigidbody* rb) {
    BodyLink* link = rb->m_link;
    if (!link || link->built) return;
    Transform* t = rb->transform();
    btTransform pose = WorldPose(t);
    if (!FinitePose(pose, rb->gameObject(), link->badPoseLogged)) pose.setIdentity();
    btTransform poseInverse = pose.inverse();
    bool dynamic = !rb->m_isKinematic;

    link->shapeColliders.clear();
    for (Collider* c : link->solids) {
        if (!EnsureShape(c, dynamic)) continue;
        c->m_link->local = poseInverse * ColliderPose(c);
        c->m_link->version = c->transform()->version();
        link->shapeColliders.push_back(c);
    }

    btCollisionShape* shape = link->placeholder;
    link->principal.setIdentity();
    link->unitInertia = btVector3(0.1f, 0.1f, 0.1f);
    link->direct = false;
    auto& parts = link->shapeColliders;
    if (parts.size() == 1 && parts[0]->gameObject() == rb->gameObject() && !parts[0]->isConcave()) {
        // One collider on the body's own object: its shape is the body's, offset by its centre.
        shape = parts[0]->m_link->shape;
        link->principal = parts[0]->m_link->local;
        shape->calculateLocalInertia(1.0f, link->unitInertia);
        link->direct = true;
    } else if (!parts.empty()) {
        // The body's frame must sit at the centre of mass along the principal axes; colliders share
        // the mass by volume.
        link->compound = new btCompoundShape(parts.size() > 4);
        std::vector<btScalar> masses;
        float total = 0.0f;
        for (Collider* c : parts) {
            link->compound->addChildShape(c->m_link->local, c->m_link->shape);
            float v = std::max(0.0f, c->Volume(c->m_link->shapeScale));
            masses.push_back(v);
            total += v;
        }
        for (auto& m : masses) m = total > 0.0f ? m / total : 1.0f / static_cast<float>(parts.size());
        btVector3 inertia;
        link->compound->calculatePrincipalAxisTransform(masses.data(), link->principal, inertia);
        link->unitInertia = inertia;
        btTransform principalInverse = link->principal.inverse();
        for (int i = 0; i < static_cast<int>(parts.size()); ++i)
            link->compound->updateChildTransform(i, principalInverse * parts[i]->m_link->local, false);
        link->compound->recalculateLocalAabb();
        shape = link->compound;
    }

    btRigidBody* body = link->body;
    body->setCollisionShape(shape);
    int smoothing = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body->setCollisionFlags(PhysicsFilter::NeedsEdgeSmoothing(shape) ? body->getCollisionFlags() | smoothing
                                                                     : body->getCollisionFlags() & ~smoothing);
    // A body that sinks deep into thin geometry in one step (a triangle mesh has no inside) comes out
    // spinning or falls through: sweep it when it travels more than a tenth of its size in a step.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    float size = (hi - lo)[(hi - lo).minAxis()];
    body->setCcdMotionThreshold(parts.empty() ? 0.0f : 0.1f * size);
    body->setCcdSweptSphereRadius(0.4f * size);
    btTransform bodyPose = pose * link->principal;
    body->setWorldTransform(bodyPose);
    body->setInterpolationWorldTransform(bodyPose);
    ApplyBodyType(rb);
    ApplySettings(rb);
    CacheLayers(body);
    m_world->addRigidBody(body, -1, -1);
    link->inWorld = true;

    for (Collider* c : link->triggers) {
        if (!EnsureShape(c, false)) continue;
        ColliderLink& cl = *c->m_link;
        cl.local = poseInverse * ColliderPose(c);
        cl.version = c->transform()->version();
        cl.object = new btCollisionObject;
        cl.object->setCollisionShape(cl.shape);
        cl.object->setUserPointer(c);
        cl.object->setUserIndex(kColliderObject);
        cl.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
        cl.object->setWorldTransform(pose * cl.local);
        cl.object->forceActivationState(DISABLE_DEACTIVATION);
        CacheLayers(cl.object);
        m_world->addCollisionObject(cl.object, -1, -1);
    }
    link->version = t->version();
    link->built = true;
    m_joints->MarkPending();
}

void PhysicsScene::ApplyBodyType(Rigidbody* rb) {
    BodyLink* link = rb->m_link;
    btRigidBody* body = link->body;
    if (rb->m_isKinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // A sleeping kinematic body would skip its moves: it never sleeps.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(rb->m_mass, link->unitInertia * rb->m_mass);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.0f);
    }
    body->updateInertiaTensor();
}

void PhysicsScene::ApplySettings(Rigidbody* rb) {
    btRigidBody* body = rb->m_link->body;
    // Drag is a decay rate; Bullet's damping is the fraction lost per second.
    auto damping = [](float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); };
    body->setDamping(damping(rb->m_drag), damping(rb->m_angularDrag));
    RigidbodyConstraints c = rb->m_constraints;
    btVector3 linear(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                     HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                     HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
    btVector3 angular(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                      HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                      HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // Bullet's factors scale forces and contacts but not the velocity the body already has.
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
    body->setGravity(rb->m_useGravity ? ToBt(m_gravity) : btVector3(0, 0, 0));
    body->setFriction(0.6f);
    body->setRestitution(0.0f);
}

void PhysicsScene::BodyTypeChanged(Rigidbody* rb) {
    BodyLink* link = rb->m_link;
    if (!link || !link->built) return;
    // A concave shape must become its hull on a dynamic body and may go back when kinematic.
    for (Collider* c : link->shapeColliders)
        if (c->isConcave()) {
            Unbuild(rb);
            return;
        }
    // Bullet keeps the lists, filters and gravity of how a body was added: take it out and add it again.
    m_world->removeRigidBody(link->body);
    ApplyBodyType(rb);
    // Either way the body starts at rest: a released body falls from where it was let go.
    link->body->setLinearVelocity(btVector3(0, 0, 0));
    link->body->setAngularVelocity(btVector3(0, 0, 0));
    ApplySettings(rb);
    link->body->setInterpolationWorldTransform(link->body->getWorldTransform());
    m_world->addRigidBody(link->body, -1, -1);
}

void PhysicsScene::BodySettingsChanged(Rigidbody* rb) {
    BodyLink* link = rb->m_link;
    if (!link) return;
    if (!rb->m_isKinematic) {
        link->body->setMassProps(rb->m_mass, link->unitInertia * rb->m_mass);
        link->body->updateInertiaTensor();
    }
    ApplySettings(rb);
    if (!rb->m_isKinematic) link->body->activate(true);
}

btTransform PhysicsScene::ObjectPose(const BodyLink& link) {
    return link.body->getWorldTransform() * link.principal.inverse();
}

void PhysicsScene::TeleportBody(Rigidbody* rb, Vector3 position, Quaternion rotation) {
    rb->transform()->SetPositionAndRotation(position, rotation);
    BodyLink* link = rb->m_link;
    if (!link || !link->built) return;
    SyncBody(rb, false);
    link->body->setInterpolationWorldTransform(link->body->getWorldTransform());
}

void PhysicsScene::SetGravity(Vector3 g) {
    m_gravity = g;
    m_world->setGravity(ToBt(g));
    for (Rigidbody* rb : m_bodies) rb->m_link->body->setGravity(rb->m_useGravity ? ToBt(g) : btVector3(0, 0, 0));
}

// ---------------------------------------------------------------- colliders

Rigidbody* PhysicsScene::FindOwner(const Collider* c, const Rigidbody* exclude) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->m_link && rb != exclude) return rb;
    }
    return nullptr;
}

void PhysicsScene::AddCollider(Collider* c) {
    if (c->m_link) return;
    auto* link = new ColliderLink;
    link->scene = this;
    link->transform = c->transform();
    link->gameObject = c->gameObject();
    link->layer = c->gameObject()->layer();
    link->version = c->transform()->version();
    c->m_link = link;
    c->m_scene = this;
    m_syncedEpoch = 0;
    if (Rigidbody* owner = FindOwner(c, nullptr))
        Attach(c, owner);
    else
        MakeStatic(c);
}

void PhysicsScene::RemoveCollider(Collider* c, bool notify) {
    ColliderLink* link = c->m_link;
    if (!link) return;
    Detach(c);
    delete link->shape;
    delete link;
    c->m_link = nullptr;
    c->m_scene = nullptr;
    if (notify) m_contacts.ColliderRemoved(c);
}

void PhysicsScene::ColliderShapeChanged(Collider* c) {
    ColliderLink* link = c->m_link;
    if (!link) return;
    Detach(c);
    delete link->shape;
    link->shape = nullptr;
    if (Rigidbody* owner = FindOwner(c, nullptr))
        Attach(c, owner);
    else
        MakeStatic(c);
}

void PhysicsScene::Attach(Collider* c, Rigidbody* owner) {
    ColliderLink* link = c->m_link;
    Unbuild(owner);
    link->owner = owner;
    (c->m_isTrigger ? owner->m_link->triggers : owner->m_link->solids).push_back(c);
}

void PhysicsScene::Detach(Collider* c) {
    ColliderLink* link = c->m_link;
    if (link->owner) {
        BodyLink* body = link->owner->m_link;
        Unbuild(link->owner);
        auto drop = [c](std::vector<Collider*>& l) { l.erase(std::remove(l.begin(), l.end(), c), l.end()); };
        drop(body->solids);
        drop(body->triggers);
        link->owner = nullptr;
    }
    DestroyObject(*link);
    if (link->staticIndex >= 0) {
        size_t i = static_cast<size_t>(link->staticIndex);
        m_statics[i] = m_statics.back();
        m_statics[i]->m_link->staticIndex = static_cast<int>(i);
        m_statics.pop_back();
        link->staticIndex = -1;
    }
}

void PhysicsScene::MakeStatic(Collider* c) {
    ColliderLink* link = c->m_link;
    link->staticIndex = static_cast<int>(m_statics.size());
    m_statics.push_back(c);
    link->version = c->transform()->version();
    if (!EnsureShape(c, false)) return;
    link->object = new btCollisionObject;
    link->object->setCollisionShape(link->shape);
    link->object->setUserPointer(c);
    link->object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (PhysicsFilter::NeedsEdgeSmoothing(link->shape)) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    link->object->setCollisionFlags(flags);
    btTransform pose = ColliderPose(c);
    if (!FinitePose(pose, c->gameObject(), link->badPoseLogged)) pose.setIdentity();
    link->object->setWorldTransform(pose);
    // A static solid only needs checking against bodies that move; a trigger also sees sleeping bodies
    // and kinematic ones, so it stays awake.
    if (c->m_isTrigger)
        link->object->forceActivationState(DISABLE_DEACTIVATION);
    else
        link->object->forceActivationState(ISLAND_SLEEPING);
    CacheLayers(link->object);
    m_world->addCollisionObject(link->object, -1, -1);
}

void PhysicsScene::Rehome(Collider* c) {
    ColliderLink* link = c->m_link;
    Rigidbody* target = FindOwner(c, nullptr);
    if (target && target == link->owner) return;
    if (!target && !link->owner && link->staticIndex >= 0) return;
    Detach(c);
    if (target)
        Attach(c, target);
    else
        MakeStatic(c);
}

bool PhysicsScene::EnsureShape(Collider* c, bool forDynamicBody) {
    ColliderLink* link = c->m_link;
    Vector3 scale = c->transform()->lossyScale();
    bool concave = c->isConcave();
    if (link->shape && SameScale(scale, link->shapeScale) && (!concave || link->shapeForDynamic == forDynamicBody))
        return true;
    delete link->shape;
    link->shape = c->CreateShape(scale, forDynamicBody);
    link->shapeScale = scale;
    link->shapeForDynamic = forDynamicBody;
    if (link->shape) link->shape->setUserPointer(c);
    return link->shape != nullptr;
}

void PhysicsScene::DestroyObject(ColliderLink& link) {
    if (!link.object) return;
    m_world->removeCollisionObject(link.object);
    delete link.object;
    link.object = nullptr;
}

// ---------------------------------------------------------------- lookups

Collider* PhysicsScene::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
    const auto& parts = rb->m_link->shapeColliders;
    if (parts.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[static_cast<size_t>(childIndex)];
    return parts.front();
}

Rigidbody* PhysicsScene::BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject)
        return static_cast<Collider*>(object->getUserPointer())->m_link->owner;
    return nullptr;
}

bool PhysicsScene::QueryAccepts(const Collider* c, int layerMask, bool hitTriggers) const {
    if (!c || !c->m_link) return false;
    if (c->m_isTrigger && !hitTriggers) return false;
    return (layerMask >> (c->m_link->layer & 31)) & 1;
}

bool PhysicsScene::QueryMayHit(const btCollisionObject* object, int layerMask, bool hitTriggers) const {
    // Every ray and sweep asks this of every box it crosses: the cached layers answer it. A body's shape
    // holds no triggers; a collider's own object responds to contacts unless it is a trigger.
    int kind = object->getUserIndex();
    if (kind == kColliderObject && !hitTriggers && !object->hasContactResponse()) return false;
    if (kind != kColliderObject && kind != kBodyObject) return false;
    return (object->getUserIndex3() & layerMask) != 0;
}

void PhysicsScene::CacheLayers(btCollisionObject* object) {
    int bits = 0;
    if (object->getUserIndex() == kColliderObject) {
        bits = 1 << (static_cast<const Collider*>(object->getUserPointer())->m_link->layer & 31);
    } else if (object->getUserIndex() == kBodyObject) {
        for (const Collider* c : static_cast<const Rigidbody*>(object->getUserPointer())->m_link->shapeColliders)
            bits |= 1 << (c->m_link->layer & 31);
    }
    object->setUserIndex2(PhysicsFilter::UniformLayer(object));
    object->setUserIndex3(bits);
}

// ---------------------------------------------------------------- layers

void PhysicsScene::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    bool before = LayersCollide(a, b);
    if (before == !ignore) return;
    if (ignore) {
        m_layerCollides[a] &= ~(1u << b);
        m_layerCollides[b] &= ~(1u << a);
    } else {
        m_layerCollides[a] |= 1u << b;
        m_layerCollides[b] |= 1u << a;
    }
    // Contacts of the pair go now; sleeping bodies of both layers wake so that they fall through
    // (ignored) or get pushed back out (collide again) at the next step.
    PhysicsFilter::LayerPair pair{a, b};
    ClearManifoldsWhere(PhysicsFilter::TouchesLayerPair, &pair);
    for (Rigidbody* rb : m_bodies)
        for (Collider* c : rb->m_link->shapeColliders)
            if (c->m_link->layer == a || c->m_link->layer == b) {
                if (!rb->m_isKinematic && rb->m_link->inWorld) rb->m_link->body->activate(true);
                break;
            }
}

void PhysicsScene::LayerChanged(Collider* c) {
    ColliderLink* link = c->m_link;
    link->layer = c->gameObject()->layer();
    if (link->object) CacheLayers(link->object);
    if (link->owner && link->owner->m_link->built) CacheLayers(link->owner->m_link->body);
    const btCollisionObject* object = link->object;
    if (link->owner) object = link->owner->m_link->body;
    if (object) ClearManifoldsWhere(PhysicsFilter::InvolvesObject, object);
    if (link->owner && !link->owner->m_isKinematic && link->owner->m_link->inWorld)
        link->owner->m_link->body->activate(true);
}

void PhysicsScene::ClearManifoldsWhere(bool (*test)(const btCollisionObject*, const btCollisionObject*, const void*),
                                       const void* context) {
    PhysicsFilter::ContactsCleared(*m_dispatcher);
    int n = m_dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!test(o0, o1, context)) continue;
        m->clearManifold();
        for (const btCollisionObject* o : {o0, o1})
            if (o->getUserIndex() == kBodyObject && !o->isStaticOrKinematicObject())
                const_cast<btCollisionObject*>(o)->activate(true);
    }
}

// ---------------------------------------------------------------- joints

void PhysicsScene::AddJoint(Joint* j) {
    if (j->m_link) return;
    m_joints->Add(j);
    j->m_scene = this;
}

void PhysicsScene::RemoveJoint(Joint* j) {
    m_joints->Remove(j);
    j->m_scene = nullptr;
}

void PhysicsScene::JointChanged(Joint* j) { m_joints->Changed(j); }

// ---------------------------------------------------------------- frame

void PhysicsScene::Flush() {
    while (!m_unbuilt.empty()) {
        std::vector<Rigidbody*> list;
        list.swap(m_unbuilt);
        for (Rigidbody* rb : list) Build(rb);
    }
    if (m_joints->pending()) m_joints->CreatePending();
}

void PhysicsScene::SyncForQuery() {
    if (m_stepping) return;
    if (m_syncedEpoch == m_epoch && m_unbuilt.empty()) return;
    SyncTransforms(false);
    m_syncedEpoch = m_epoch;
}

void PhysicsScene::SyncTransforms(bool forStep) {
    Flush();
    // Syncing one collider may move it between the static list and a body, never another one.
    m_scratchStatics.assign(m_statics.begin(), m_statics.end());
    for (Collider* c : m_scratchStatics) SyncStatic(c);
    Flush();
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        BodyLink& link = *m_bodies[i]->m_link;
        if (Quiet(link, forStep)) {
            if (forStep) RecordBeforeStep(link);
            continue;
        }
        SyncBody(m_bodies[i], forStep);
    }
    // Reparented colliders may have left a body that was synced already.
    Flush();
}

void PhysicsScene::SyncStatic(Collider* c) {
    ColliderLink* link = c->m_link;
    if (link->gameObject->layer() != link->layer) LayerChanged(c);
    Transform* t = link->transform;
    if (t->version() != link->version) {
        link->version = t->version();
        // Moved under a body: it becomes part of that body.
        if (FindOwner(c, nullptr)) {
            Rehome(c);
            return;
        }
        if (!SameScale(t->lossyScale(), link->shapeScale)) {
            Detach(c);
            MakeStatic(c);
            return;
        }
        if (!link->object) return;
        btTransform pose = ColliderPose(c);
        if (!FinitePose(pose, c->gameObject(), link->badPoseLogged)) return;
        // Bodies asleep on it would float where it was: wake them before it leaves.
        if (!c->m_isTrigger) WakeAround(link->object);
        link->object->setWorldTransform(pose);
        m_world->updateSingleAabb(link->object);
        if (!c->m_isTrigger) WakeAround(link->object);
    }
}

void PhysicsScene::WakeAround(const btCollisionObject* object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kBodyObject && !o->isStaticOrKinematicObject() &&
                o->getActivationState() == ISLAND_SLEEPING)
                o->activate(true);
            return true;
        }
    } waker;
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return;
    // Resting contacts sit within a contact margin of the box.
    btVector3 margin(0.05f, 0.05f, 0.05f);
    m_broadphase->aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, waker);
}

// Most bodies in a street neither moved nor changed since the last sync: tell them apart with the
// cached transforms alone, here in the loop over every body, and leave the rest of the work to the
// ones that did.
inline bool PhysicsScene::Quiet(const BodyLink& link, bool forStep) {
    if (!link.built || !link.triggers.empty() || link.transform->version() != link.version) return false;
    if (forStep && (link.hasMovePosition || link.hasMoveRotation)) return false;
    for (const Collider* c : link.solids) {
        const ColliderLink* cl = c->m_link;
        if (cl->gameObject->layer() != cl->layer || cl->transform->version() != cl->version) return false;
    }
    return true;
}

void PhysicsScene::SyncBody(Rigidbody* rb, bool forStep) {
    BodyLink* link = rb->m_link;
    btRigidBody* body = link->body;
    if (Quiet(*link, forStep)) {
        if (forStep) RecordBeforeStep(*link);
        return;
    }
    if (!link->built) Build(rb);
    Transform* t = link->transform;
    // The object's world pose costs a walk up the hierarchy: only when something moved.
    bool havePose = false;
    btTransform pose = btTransform::getIdentity();
    auto objectPose = [&]() -> const btTransform& {
        if (!havePose) pose = WorldPose(t);
        havePose = true;
        return pose;
    };

    // Colliders riding on the body: layer switches, animated children, rescaling, reparenting.
    bool shapeMoved = false;
    for (size_t pass = 0; pass < 2; ++pass) {
        auto& list = pass == 0 ? link->solids : link->triggers;
        for (size_t i = 0; i < list.size(); ++i) {
            Collider* c = list[i];
            ColliderLink* cl = c->m_link;
            if (cl->gameObject->layer() != cl->layer) LayerChanged(c);
            Transform* ct = cl->transform;
            if (ct->version() == cl->version) continue;
            cl->version = ct->version();
            if (c->gameObject() == rb->gameObject()) {
                if (cl->shape && !SameScale(ct->lossyScale(), cl->shapeScale)) Unbuild(rb);
                continue;
            }
            if (FindOwner(c, nullptr) != rb) {
                Rehome(c);
                --i;
                continue;
            }
            if (cl->shape && !SameScale(ct->lossyScale(), cl->shapeScale)) {
                Unbuild(rb);
                continue;
            }
            btTransform local = objectPose().inverse() * ColliderPose(c);
            if (local == cl->local) continue;
            cl->local = local;
            if (pass == 0 && link->compound) {
                auto& parts = link->shapeColliders;
                auto it = std::find(parts.begin(), parts.end(), c);
                if (it != parts.end())
                    link->compound->updateChildTransform(static_cast<int>(it - parts.begin()),
                                                         link->principal.inverse() * local);
                shapeMoved = true;
            }
        }
    }
    if (!link->built) Build(rb);

    bool selfMoved = t->version() != link->version;
    link->version = t->version();
    bool pendingMove = forStep && (link->hasMovePosition || link->hasMoveRotation);
    if (pendingMove) {
        Vector3 p = link->hasMovePosition ? link->movePosition : t->position();
        Quaternion q = link->hasMoveRotation ? link->moveRotation : t->rotation();
        link->hasMovePosition = link->hasMoveRotation = false;
        link->moveTarget = ToBt(p, q);
        link->moved = true;
        btTransform target = link->moveTarget * link->principal;
        if (!rb->m_isKinematic) WakeAround(body);
        body->setWorldTransform(target);
        // A kinematic body sweeps there during the step (Bullet derives its velocity); a dynamic one jumps.
        if (!rb->m_isKinematic) {
            body->setInterpolationWorldTransform(target);
            body->activate(true);
        }
    } else if (selfMoved && FinitePose(objectPose(), rb->gameObject(), link->badPoseLogged)) {
        btTransform target = objectPose() * link->principal;
        bool jump = !rb->m_isKinematic ||
                    (target.getOrigin() - body->getWorldTransform().getOrigin()).length() > m_teleportDistance;
        // A jump leaves no contact behind to wake what slept on the body.
        if (jump) WakeAround(body);
        body->setWorldTransform(target);
        if (jump) body->setInterpolationWorldTransform(target);
        if (!rb->m_isKinematic) body->activate(true);
        if (!forStep) m_world->updateSingleAabb(body);
    } else if (shapeMoved) {
        if (!rb->m_isKinematic) body->activate(true);
        if (!forStep) m_world->updateSingleAabb(body);
    }

    if (!link->triggers.empty() && (pendingMove || selfMoved || shapeMoved || body->isActive())) {
        btTransform bodyPose = pendingMove ? link->moveTarget : ObjectPose(*link);
        for (Collider* c : link->triggers) {
            ColliderLink* cl = c->m_link;
            if (!cl->object) continue;
            cl->object->setWorldTransform(bodyPose * cl->local);
            if (!forStep) m_world->updateSingleAabb(cl->object);
        }
    }
    if (forStep) RecordBeforeStep(*link);
}

void PhysicsScene::RecordBeforeStep(BodyLink& link) {
    const btRigidBody* body = link.body;
    link.wasActive = body->isActive();
    link.velocityBeforeStep = body->getLinearVelocity();
    link.originBeforeStep = body->getWorldTransform().getOrigin();
}

// Bullet scales frozen axes by a factor of 0, but on CPUs that fuse multiply-adds (arm64) the
// solver's sums leave residues of 1e-9 there. Frozen means exactly still: velocities on those axes
// are cleared and frozen coordinates put back after every step.
void PhysicsScene::ClearFrozenAxes() {
    for (Rigidbody* rb : m_bodies) {
        BodyLink* link = rb->m_link;
        if (!link->inWorld || rb->m_isKinematic || rb->m_constraints == RigidbodyConstraints::None) continue;
        btRigidBody* body = link->body;
        const btVector3& lf = body->getLinearFactor();
        const btVector3& af = body->getAngularFactor();
        btVector3 v = body->getLinearVelocity();
        btVector3 w = body->getAngularVelocity();
        btTransform pose = body->getWorldTransform();
        btVector3 origin = pose.getOrigin();
        for (int axis = 0; axis < 3; ++axis) {
            if (lf[axis] == 0) {
                v[axis] = 0;
                origin[axis] = link->originBeforeStep[axis];
            }
            if (af[axis] == 0) w[axis] = 0;
        }
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
        if (origin != pose.getOrigin()) {
            pose.setOrigin(origin);
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
        }
    }
}

void PhysicsScene::Step(float dt) {
    if (dt <= 0.0f || m_stepping) return;
    SyncTransforms(true);
    m_stepping = true;
    // Exactly one internal step of exactly dt: poses come out unextrapolated.
    m_world->stepSimulation(dt, 0, dt);
    m_stepping = false;
    ClearFrozenAxes();
    WriteBack();
    BumpEpoch();
    m_contacts.Update(*m_dispatcher);
}

void PhysicsScene::WriteBack() {
    std::vector<Write>& writes = m_writes;
    writes.clear();
    int deepest = 0;
    for (Rigidbody* rb : m_bodies) {
        BodyLink* link = rb->m_link;
        if (!link->inWorld) continue;
        if (rb->m_isKinematic) {
            if (!link->moved) continue;
            link->moved = false;
            writes.push_back({0, rb, link->moveTarget});
        } else {
            if (!link->wasActive && !link->body->isActive()) continue;
            writes.push_back({0, rb, ObjectPose(*link)});
        }
        int depth = 0;
        for (Transform* p = rb->transform()->parent(); p; p = p->parent()) ++depth;
        writes.back().depth = depth;
        deepest = std::max(deepest, depth);
    }
    // Parents first: a child's world pose is written against its parent's new pose. One pass per
    // depth keeps the join order within a depth; hierarchies of bodies are a few levels deep.
    for (int depth = 0; depth <= deepest; ++depth)
        for (const Write& w : writes) {
            if (w.depth != depth) continue;
            Transform* t = w.rb->transform();
            t->SetPositionAndRotation(FromBt(w.pose.getOrigin()), FromBt(w.pose.getRotation()));
        }
    // Our own writes are not moves to follow next step.
    for (const Write& w : writes) {
        BodyLink* link = w.rb->m_link;
        link->version = w.rb->transform()->version();
        for (Collider* c : link->solids) c->m_link->version = c->transform()->version();
        for (Collider* c : link->triggers) c->m_link->version = c->transform()->version();
    }
}

}  // namespace engine
