/*
 * Gives tests a scene in a few calls: a builder makes an object with its collider and, unless
 * Body::None is asked for, a Rigidbody, then StepFor advances the World. A ContactLog added to an
 * object gathers the callbacks it receives on the way, for the test to read afterwards.
 */
#pragma once
// Small builders for physics test scenes and a behaviour that records contact callbacks.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// None means a collider with no Rigidbody, which stays static; the other two differ only in the
// kinematic flag.
enum class Body { None, Dynamic, Kinematic };

inline engine::Rigidbody* AddBody(engine::GameObject* go, Body body, float mass = 1.0f) {
    // Callers that ask for None get null back and must not use the result.
    if (body == Body::None) return nullptr;
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetIsKinematic(body == Body::Kinematic);
    return rb;
}

inline engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                   Body body = Body::None, bool trigger = false, float mass = 1.0f) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    AddBody(go, body, mass);
    return go;
}

inline engine::GameObject* MakeSphere(const std::string& name, engine::Vector3 position, float radius,
                                      Body body = Body::None, bool trigger = false) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    AddBody(go, body);
    return go;
}

// A 40 x 1 x 40 static slab whose top is at y = 0.
inline engine::GameObject* MakeGround(const std::string& name = "Ground") {
    return MakeBox(name, {0, -0.5f, 0}, {40, 1, 40});
}

// Runs whole fixed steps (0.02 s each).
inline void StepFor(engine::World& world, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest step, so 0.5 s gives 25 steps even if the
    // float division lands just under 25.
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
        // Stored by value, since the reference belongs to the caller and the test reads the
        // contact later.
        collisions.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c.collider); }

    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;  // of the enters

private:
    void Add(const char* what, engine::Collider* other) {
        // A contact without a collider is still logged, for example as "CollisionExit null".
        events.push_back(std::string(what) + " " + (other ? other->gameObject()->name() : "null"));
    }
};

}  // namespace physics_test
