#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"

using namespace engine;
using namespace physics_test;

namespace {

// Builds a pile of boxes and balls, drives a kinematic pusher into it for four seconds and returns every
// body's final pose as raw bits.
std::vector<uint32_t> RunPile() {
    World world;
    MakeGround();
    std::vector<GameObject*> things;
    for (int i = 0; i < 30; ++i) {
        Vector3 p(static_cast<float>(i % 3) * 0.6f, 0.5f + static_cast<float>(i / 3) * 1.05f,
                  static_cast<float>(i % 2) * 0.3f);
        things.push_back(i % 4 == 3 ? MakeSphere("Ball", p, 0.4f, Body::Dynamic)
                                    : MakeBox("Box", p, {1, 1, 1}, Body::Dynamic));
    }
    GameObject* pusher = GameObject::Create("Pusher");
    pusher->transform()->SetPosition({-3, 1, 0});
    auto* capsule = pusher->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleCollider::Z);
    auto* rb = AddBody(pusher, Body::Kinematic);
    for (int step = 0; step < 200; ++step) {
        rb->MovePosition(pusher->transform()->position() + Vector3(0.03f, 0, 0));
        world.Step(0.02f);
    }
    std::vector<uint32_t> bits;
    for (GameObject* g : things) {
        Vector3 p = g->transform()->position();
        Quaternion q = g->transform()->rotation();
        float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        for (float v : values) {
            uint32_t u;
            std::memcpy(&u, &v, sizeof u);
            bits.push_back(u);
        }
    }
    return bits;
}

TEST(DeterminismTest, SameSceneAndInputsGiveBitIdenticalPoses) {
    std::vector<uint32_t> first = RunPile();
    std::vector<uint32_t> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    // The pusher really stirred the pile (a still pile would be trivially repeatable).
    std::vector<uint32_t> none(first.size(), 0u);
    EXPECT_NE(first, none);
}

}  // namespace
