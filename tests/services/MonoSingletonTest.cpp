/*
 * Follows a singleton component through its life: creation on first use, a duplicate in the scene,
 * destruction, quitting and a change of world. The fixture builds a new World for each test, while
 * the Init counter is static and is therefore reset in SetUp.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/MonoSingleton.h"

using namespace engine;
using VTCore::Utils::MonoSingleton;

namespace singleton_test {

class Manager : public MonoSingleton<Manager> {
public:
    void Init() override { ++initCount; }
    // Static, so that it counts across instances; a replacement object could not show whether an
    // earlier one ran Init.
    static inline int initCount = 0;
};

// A separate type that no other test touches, so no instance can exist before quitting begins.
class NeverUsed : public MonoSingleton<NeverUsed> {
public:
    void Init() override {}
};

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Manager::initCount = 0; }
    World world;
};

}  // namespace singleton_test

using namespace singleton_test;

TEST_F(MonoSingletonTest, CreatesTemporaryInstanceNamedAfterTypeAndInitsOnce) {
    EXPECT_FALSE(Manager::Exist());
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Manager::isTemporaryInstance());
    EXPECT_EQ(m->gameObject()->name(), "singleton_test::Manager");
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(Manager::initCount, 1);
    EXPECT_EQ(m->gameObject()->scene(), world.persistentScene()) << "survives scene changes";
}

TEST_F(MonoSingletonTest, SecondComponentInSceneIsDestroyedAndFirstStays) {
    GameObject* a = GameObject::Create("A");
    Manager* first = a->AddComponent<Manager>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Manager>();
    // The duplicate is checked after a frame, which gives a deferred destroy time to finish.
    world.Step(0.0f);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(b->GetComponent<Manager>(), nullptr) << "only the component goes";
    EXPECT_NE(GameObject::Find("B"), nullptr);
    EXPECT_FALSE(Manager::isTemporaryInstance());
    EXPECT_EQ(Manager::initCount, 1);
}

// Init runs once per world, not once per instance: the new object has another id, yet the count
// stays at 1.
TEST_F(MonoSingletonTest, ReplacementAfterDestructionDoesNotInitAgain) {
    Manager* m = Manager::Instance();
    int64_t oldId = m->GetInstanceID();
    Object::Destroy(m->gameObject());
    world.Step(0.0f);
    EXPECT_FALSE(Manager::Exist());
    Manager* again = Manager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), oldId);
    EXPECT_EQ(Manager::initCount, 1);
}

TEST_F(MonoSingletonTest, NothingIsCreatedAfterQuittingBegan) {
    Manager::Instance();
    world.BroadcastQuit();
    EXPECT_EQ(NeverUsed::Instance(), nullptr);
    EXPECT_FALSE(NeverUsed::Exist());
}

TEST_F(MonoSingletonTest, NewWorldStartsWithFreshState) {
    {
        // Nested inside the fixture's world. When it ends, the initialized flag must be cleared,
        // so the next Instance call runs Init a second time.
        World inner;
        Manager::Instance();
        EXPECT_EQ(Manager::initCount, 1);
    }
    EXPECT_FALSE(Manager::isInitialized());
    Manager::Instance();
    EXPECT_EQ(Manager::initCount, 2);
}
