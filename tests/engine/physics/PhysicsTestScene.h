#pragma once
// Small builders for physics test scenes and a behaviour that records contact callbacks.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

enum class Body { None, Dynamic, Kinematic };

// Adds a body of the given kind to `go` (none for Body::None).
engine::Rigidbody* AddBody(engine::GameObject* go, Body body, float mass = 1.0f);
engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            Body body = Body::None, bool trigger = false, float mass = 1.0f);
engine::GameObject* MakeSphere(const std::string& name, engine::Vector3 position, float radius, Body body = Body::None,
                               bool trigger = false);
// A 40 x 1 x 40 static slab whose top is at y = 0.
engine::GameObject* MakeGround(const std::string& name = "Ground");

// Runs whole fixed steps (0.02 s each).
inline void StepFor(engine::World& world, float seconds) {
    int steps = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < steps; ++i) world.Step(0.02f);
}

// Records every contact callback as "TriggerEnter Other", "CollisionExit Other", ...
class ContactLog : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override { Add("TriggerEnter", other); }
    void OnTriggerExit(engine::Collider* other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Add("CollisionEnter", c.collider);
        collisions.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c.collider); }

    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;  // of the enters

private:
    void Add(const char* what, engine::Collider* other) {
        events.push_back(std::string(what) + " " + (other ? other->name() : "null"));
    }
};

}  // namespace physics_test
