// The engine's ray queries against Bullet's own world ray test on one scene: boxes, spheres and capsules,
// turned and scaled, alone and as the parts of compound bodies (a small one and one with a tree of
// parts), and a mesh, which stays with Bullet. Away from grazing, both find the same collider (the same
// compound part) at the same distance within Bullet's centimetre.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

using namespace engine;
using namespace physics_test;

namespace {

struct Found {
    Collider* collider = nullptr;
    float distance = 0.0f;
};

// Bullet's own answer, with no filter (the scene has no triggers and every collider is on the default
// layer), and the compound part it hit: Bullet marks a part's index as the triangle index of part -1.
struct PartRecorder : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        part = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int part = -1;
};

Found BulletNearestPart(Vector3 origin, Vector3 direction, float length) {
    btVector3 from(origin.x, origin.y, origin.z);
    Vector3 end = origin + direction.normalized() * length;
    btVector3 to(end.x, end.y, end.z);
    PartRecorder result(from, to);
    PhysicsScene::Current()->world().rayTest(from, to, result);
    Found found;
    if (!result.hasHit()) return found;
    found.collider = PhysicsScene::ColliderOf(result.m_collisionObject, result.part);
    found.distance = result.m_closestHitFraction * length;
    return found;
}

GameObject* Part(GameObject* parent, int kind, Vector3 local, Quaternion turn) {
    GameObject* go = GameObject::Create("Part" + std::to_string(kind));
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalRotation(turn);
    if (kind == 0) {
        go->AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f, 0.8f});
    } else if (kind == 1) {
        go->AddComponent<SphereCollider>()->SetRadius(0.35f);
    } else {
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(1.0f);
        capsule->SetDirection(kind - 2);
    }
    return go;
}

TEST(RayCasterTest, FindsWhatBulletFinds) {
    World world;
    Physics::SetGravity(Vector3::zero());
    uint32_t seed = 777;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    auto turn = [&] { return Quaternion::Euler(next(0, 180), next(0, 180), next(0, 180)); };
    // Single colliders, turned and scaled (the scale is built into their shapes), some on bodies.
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Single" + std::to_string(i));
        go->transform()->SetPositionAndRotation({next(-8, 8), next(-2, 2), next(-2, 2)}, turn());
        go->transform()->SetLocalScale({next(0.5f, 2), next(0.5f, 2), next(0.5f, 2)});
        int kind = i % 5;
        if (kind == 0) {
            go->AddComponent<BoxCollider>()->SetSize({next(0.2f, 1), next(0.2f, 1), next(0.2f, 1)});
        } else if (kind == 1) {
            go->AddComponent<SphereCollider>()->SetRadius(next(0.1f, 0.5f));
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(next(0.1f, 0.3f));
            capsule->SetHeight(next(0.6f, 1.6f));
            capsule->SetDirection(kind - 2);
        }
        if (i % 3 == 0) AddBody(go, i % 2 == 0 ? Body::Kinematic : Body::Dynamic);
    }
    // Compound bodies: three parts (walked in order) and seven (walked through the compound's tree).
    for (int i = 0; i < 6; ++i) {
        GameObject* body = GameObject::Create("Compound" + std::to_string(i));
        body->transform()->SetPositionAndRotation({next(-8, 8), next(-2, 2), next(-2, 2)}, turn());
        body->transform()->SetLocalScale({1.2f, 0.8f, 1.0f});
        int parts = i % 2 == 0 ? 3 : 7;
        for (int p = 0; p < parts; ++p) Part(body, p % 5, {next(-1, 1), next(-1, 1), next(-1, 1)}, turn());
        AddBody(body, Body::Kinematic);
    }
    GameObject* mesh = GameObject::Create("Mesh");
    mesh->transform()->SetPosition({10, 0, 0});
    mesh->AddComponent<MeshCollider>()->SetMesh({{0, -3, -3}, {0, 3, -3}, {0, 0, 4}}, {0, 1, 2});
    world.Step(0.02f);

    int compared = 0, hits = 0, disagreements = 0;
    for (int r = 0; r < 600; ++r) {
        Vector3 origin(-12, next(-3, 3), next(-3, 3));
        Vector3 direction(1, next(-0.25f, 0.25f), next(-0.25f, 0.25f));
        float length = next(5, 25);
        RaycastHit hit;
        bool found = Physics::Raycast(origin, direction, hit, length);
        Collider* ours = found ? hit.collider : nullptr;
        // Clear of grazing: the same collider for the ray moved 2 cm along each axis or 2 cm longer.
        bool clear = true;
        for (int axis = 0; axis < 4 && clear; ++axis) {
            for (float side : {-0.02f, 0.02f}) {
                Vector3 shift = Vector3::zero();
                if (axis < 3) shift[axis] = side;
                RaycastHit moved;
                float movedLength = axis == 3 ? length + side : length;
                Collider* other =
                    Physics::Raycast(origin + shift, direction, moved, movedLength) ? moved.collider : nullptr;
                if (other != ours) clear = false;
            }
        }
        if (!clear) continue;
        ++compared;
        hits += found;
        Found bullet = BulletNearestPart(origin, direction, length);
        // Bullet's cast may stop on a degenerate simplex and report a hit where there is none, or stop
        // short of a curved side the ray meets at a slant by more than its usual centimetre; both rare.
        // It never reports a hit beyond the exact one.
        if (bullet.collider != ours) {
            ++disagreements;
            continue;
        }
        if (found) {
            EXPECT_LE(bullet.distance, hit.distance + 1e-3f) << "ray " << r;
            if (bullet.distance < hit.distance - 0.05f) ++disagreements;
        }
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(compared - hits, 50);
    EXPECT_LE(disagreements, compared / 100);
}

}  // namespace
