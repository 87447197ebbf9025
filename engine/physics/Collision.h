#pragma once
// What a behaviour learns when a collision begins or ends.
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;                     // world position of the contact
    Vector3 normal;                    // unit normal pointing away from the other collider, towards this one
    float separation = 0.0f;           // metres; negative while the shapes overlap
    Collider* thisCollider = nullptr;  // the receiver's collider
    Collider* otherCollider = nullptr;
};

// Seen from the receiving object: every field describes the other side.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    GameObject* gameObject = nullptr;    // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other collider's body, null for a static collider
    Transform* transform = nullptr;      // the other body's transform, or the other collider's when static
    std::vector<ContactPoint> contacts;  // empty for an exit
    Vector3 relativeVelocity;            // m/s; the other's velocity minus this one's, before the step
    Vector3 impulse;                     // N*s; total impulse the solver applied to this side in the step
};

}  // namespace engine
