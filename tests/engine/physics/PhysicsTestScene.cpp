/*
 * Assembles game objects for physics scenes in a fixed sequence: create the object, place it, add
 * and size its collider, then let AddBody decide from the Body value whether it also gets a
 * Rigidbody. The ground is simply a box made through MakeBox.
 */
#include "PhysicsTestScene.h"

#include "engine/core/GameObject.h"

namespace physics_test {

engine::Rigidbody* AddBody(engine::GameObject* go, Body body, float mass) {
    if (body == Body::None) return nullptr;
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetIsKinematic(body == Body::Kinematic);
    return rb;
}

engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size, Body body,
                            bool trigger, float mass) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    AddBody(go, body, mass);
    return go;
}

engine::GameObject* MakeSphere(const std::string& name, engine::Vector3 position, float radius, Body body,
                               bool trigger) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    // No mass is passed because this builder takes none, so spheres get AddBody's default.
    AddBody(go, body);
    return go;
}

engine::GameObject* MakeGround(const std::string& name) { return MakeBox(name, {0, -0.5f, 0}, {40, 1, 40}); }

}  // namespace physics_test
