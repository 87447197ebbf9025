#pragma once
// Internal to engine/physics: what the back end keeps for each collider, body and joint that joined a
// world. Includes Bullet; never include it from headers that game or kit code sees.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class PhysicsScene;
class Rigidbody;
class Transform;

// btCollisionObject::getUserIndex() tells what the user pointer is. The other two user indices cache the
// object's layers for the per-pair and per-query filters (PhysicsScene::CacheLayers): getUserIndex2() is
// the layer all its colliders share (-1 when they differ or there are none), getUserIndex3() has bit i
// set when one of its colliders is on layer i.
enum PhysicsObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct ColliderLink {
    PhysicsScene* scene = nullptr;
    Transform* transform = nullptr;  // the collider's transform and object, for the per-step checks
    GameObject* gameObject = nullptr;
    btCollisionShape* shape = nullptr;               // owned; built for `shapeScale`, user pointer = the collider
    Vector3 shapeScale;                              // lossy scale the shape was built for
    bool shapeForDynamic = false;                    // the shape was built for a dynamic body (hull of a concave mesh)
    btCollisionObject* object = nullptr;             // owned; own object of a static collider or a trigger
    Rigidbody* owner = nullptr;                      // body whose shape it is part of; null when static
    btTransform local = btTransform::getIdentity();  // pose in the owner's body frame (triggers) or object frame
    uint32_t version = 0;                            // transform version last followed
    int layer = 0;                                   // object layer last seen
    int staticIndex = -1;                            // position in the scene's static list, -1 when attached
    bool badPoseLogged = false;                      // a non-finite pose was reported (once until it is finite again)
};

struct BodyLink {
    btRigidBody* body = nullptr;                         // owned; user pointer = the Rigidbody
    Transform* transform = nullptr;                      // the body's transform
    btCollisionShape* placeholder = nullptr;             // owned; shape of a body without colliders
    btCompoundShape* compound = nullptr;                 // owned; shape of a body with several or offset colliders
    btTransform principal = btTransform::getIdentity();  // body (centre of mass) frame in the object's frame
    btVector3 unitInertia{1, 1, 1};                      // principal inertia of 1 kg
    std::vector<Collider*> solids;                       // non-trigger colliders riding on this body
    std::vector<Collider*> shapeColliders;               // the solids that have a shape; compound child i is entry i
    std::vector<Collider*> triggers;                     // trigger colliders riding on this body, each its own object
    bool built = false;                                  // shape, mass and objects match the collider lists
    bool inWorld = false;                                // body added to the Bullet world
    bool direct = false;                                 // the one solid's shape is the body's shape (no compound)
    uint32_t version = 0;                                // transform version last followed
    btVector3 originBeforeStep{0, 0, 0};                 // centre of mass before the step (frozen axes keep it)
    bool hasMovePosition = false;                        // MovePosition target waiting for the next step
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool moved = false;                                   // a Move* target was applied in the step running now
    btTransform moveTarget = btTransform::getIdentity();  // object pose the applied targets asked for
    bool wasActive = false;                               // awake when the step began
    btVector3 velocityBeforeStep{0, 0, 0};
    bool badPoseLogged = false;  // a non-finite pose was reported (once until it is finite again)
};

struct JointLink {
    btTypedConstraint* constraint = nullptr;  // owned; null while a body is missing
    btRigidBody* bodyA = nullptr;             // bodies the constraint was built for
    btRigidBody* bodyB = nullptr;
    bool failedLogged = false;  // the missing-body error was reported once
};

}  // namespace engine
