/*
 * Checks that level and stage counters advance, raise the completion event and survive a reload of
 * the stored preferences. The fixture gives each test an empty scratch folder, so progress from an
 * earlier run cannot leak in. Inside a test the order is World, then core services, then the
 * manager, whose stored values are read back through Vostel by key.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "kit/levels/GameProgressManager.h"
#include "services/Bootstrap.h"
#include "services/Vostel.h"

using VTCore::Vostel;
using VTGameplay::GameProgressManager;

namespace {

class GameProgressManagerTest : public ::testing::Test {
protected:
    // The path has to be set before Reload, so that the preferences are read from the new folder.
    // mkdtemp fills in the pattern in place, which is why it is a writable array.
    void SetUp() override {
        char pattern[] = "/tmp/gt-progress-XXXXXX";
        m_dir = mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(m_dir);
        engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string m_dir;
};

struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

}  // namespace

TEST_F(GameProgressManagerTest, StagesCompleteLevelsAndEveryChangeIsStored) {
    engine::World world;
    VTCore::Bootstrap::InitialiseCoreServices();
    Counter completed;
    GameProgressManager::LevelCompleted.Add(&completed, &Counter::Hit);
    GameProgressManager* p = GameProgressManager::Instance();
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);

    EXPECT_TRUE(p->CompleteStage()) << "a level of one stage completes on every call";
    EXPECT_TRUE(p->CompleteStage());
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 2);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
    EXPECT_EQ(completed.count, 2);

    // The stage goes 0, 1, 2, and the third call reaches the size of 3: level 2 becomes 3, the
    // stage returns to 0 and the event fires once.
    EXPECT_FALSE(p->CompleteStage(3));
    EXPECT_EQ(Vostel::GetInt("progress_manager_stage", -1), 1);
    EXPECT_FALSE(p->CompleteStage(3));
    EXPECT_TRUE(p->CompleteStage(3));
    EXPECT_EQ(completed.count, 3);
    EXPECT_EQ(Vostel::GetInt("progress_manager_level", -1), 3);
    EXPECT_EQ(Vostel::GetInt("progress_manager_stage", -1), 0);

    // Both calls still advance the stage, 0 to 1 to 2; only the completion is withheld.
    EXPECT_FALSE(p->CompleteStage(0)) << "no size: never completes";
    EXPECT_FALSE(p->CompleteStage(-2));
    EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
    EXPECT_EQ(completed.count, 3);

    p->OverrideLevel(7);
    p->OverrideStage(1);
    p->StartStage();
    p->FailStage();
    EXPECT_EQ(Vostel::GetInt("progress_manager_level", -1), 7);
    EXPECT_EQ(Vostel::GetInt("progress_manager_stage", -1), 1);
    // LevelCompleted is static and outlives this local counter, so the handler has to go before
    // the counter does.
    GameProgressManager::LevelCompleted.Remove(&completed, &Counter::Hit);
    Vostel::Save();
}

TEST_F(GameProgressManagerTest, ProgressIsReadBackAfterARestart) {
    {
        engine::World world;
        VTCore::Bootstrap::InitialiseCoreServices();
        GameProgressManager::Instance()->OverrideLevel(4);
        GameProgressManager::Instance()->OverrideStage(2);
        Vostel::Save();
    }
    engine::PlayerPrefs::Reload();
    {
        engine::World world;
        VTCore::Bootstrap::InitialiseCoreServices();
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 4);
        EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
    }
    // A damaged value cannot send the player before the first level.
    {
        engine::World world;
        VTCore::Bootstrap::InitialiseCoreServices();
        // Written straight to the store, past the manager, so the correction to 0 has to happen
        // when the stored level is read.
        Vostel::SetInt("progress_manager_level", -3);
        Vostel::Save();
    }
    engine::PlayerPrefs::Reload();
    engine::World world;
    VTCore::Bootstrap::InitialiseCoreServices();
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
}
