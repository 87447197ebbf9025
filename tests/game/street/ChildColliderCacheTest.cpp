// The truck's collider cache answers what a fresh search would, across the hierarchy changes the
// street makes (objects grabbed and dropped, parts switched on and off, colliders added and removed).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/street/ChildColliderCache.h"

using namespace engine;

namespace {

// One cache is carried through a chain of hierarchy changes, and after each its answer is compared
// with GetComponentsInChildren on the same root. The tree is a chain of Truck, Body and Arm, each
// with a collider, while the Bin starts outside it and joins when it is grabbed. The World is
// declared before the Tree, so the objects are created while it exists.
struct Tree {
    GameObject* root = GameObject::Create("Truck");
    GameObject* body = GameObject::Create("Body");
    GameObject* arm = GameObject::Create("Arm");
    GameObject* loose = GameObject::Create("Bin");
    // The member initialisers have already created four unparented objects. The Bin gets a
    // collider but no parent, so parenting it later brings a collider into the tree.
    Tree() {
        root->AddComponent<BoxCollider>();
        body->AddComponent<BoxCollider>();
        arm->AddComponent<SphereCollider>();
        loose->AddComponent<BoxCollider>();
        body->transform()->SetParent(root->transform());
        arm->transform()->SetParent(body->transform());
    }
};

TEST(ChildColliderCacheTest, AnswersLikeASearchAfterEveryHierarchyChange) {
    World world;
    Tree t;
    ChildColliderCache cache;
    // The changes add up: the Bin is still under the Arm while the Arm is switched off and on, and
    // leaves it several steps later. Moving a step changes what the later ones test.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"unchanged", [] {}},
        {"grabbed object parented in", [&] { t.loose->transform()->SetParent(t.arm->transform()); }},
        {"child switched off", [&] { t.arm->SetActive(false); }},
        {"child switched on", [&] { t.arm->SetActive(true); }},
        {"siblings reordered", [&] { t.arm->transform()->SetAsFirstSibling(); }},
        {"collider added", [&] { t.body->AddComponent<SphereCollider>(); }},
        {"collider removed", [&] { t.body->RemoveComponent(t.body->GetComponent<BoxCollider>()); }},
        {"grabbed object dropped", [&] { t.loose->transform()->SetParent(nullptr); }},
        {"collider swapped for another type",
         [&] {
             // One collider goes and one comes, so the number on the root is the same afterwards.
             // A cache that compared counts alone would miss this change.
             t.root->RemoveComponent(t.root->GetComponent<BoxCollider>());
             t.root->AddComponent<SphereCollider>();
         }},
        {"root switched off", [&] { t.root->SetActive(false); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        EXPECT_EQ(cache.Get(t.root), t.root->GetComponentsInChildren<Collider>()) << name;
        // Asked again without a change: the same answer.
        EXPECT_EQ(cache.Get(t.root), t.root->GetComponentsInChildren<Collider>()) << name;
    }
    // A null root gives an empty list even though the cache still holds an answer for the truck.
    EXPECT_TRUE(cache.Get(nullptr).empty());
}

}  // namespace
