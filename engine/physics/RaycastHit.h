#pragma once
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;                   // world position where the ray met the collider
    Vector3 normal;                  // unit surface normal at the hit
    float distance = 0.0f;           // metres from the ray's origin
    Collider* collider = nullptr;    // what was hit
    Rigidbody* rigidbody = nullptr;  // its body, null for a static collider
    Transform* transform = nullptr;  // the body's transform, or the collider's when static
};

}  // namespace engine
