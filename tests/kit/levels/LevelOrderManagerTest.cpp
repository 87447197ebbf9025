/*
 * Checks how a level number that keeps growing is turned into the list of scene names to load. The
 * two builders make level lists with predictable names, Configure hands both to the manager, and
 * the order type decides which list is used and whether the stage matters. The first test asks the
 * lists directly and needs no World; the others go through the manager and create one first.
 * Failed requests are checked by their empty result and the logged message.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "kit/levels/LevelOrderManager.h"

using namespace VTGameplay;
using Names = std::vector<std::string>;

namespace {

// Names follow the indices, so Multi(2, 2) holds L0S0, L0S1, L1S0 and L1S1, and an expected name
// shows which level and scene were picked. With frame off, the start, in-between and final scenes
// stay unset and drop out of the results.
MultiSceneListData Multi(int levels, int scenesEach, bool frame = true) {
    MultiSceneListData m;
    if (frame) {
        m.startScene = SceneReference("Start");
        m.inbetweenScene = SceneReference("Between");
        m.finalScene = SceneReference("Final");
    }
    for (int l = 0; l < levels; ++l) {
        MultiSceneListData::SceneData d;
        d.clientId = "L";
        d.clientId += std::to_string(l);
        for (int s = 0; s < scenesEach; ++s) {
            std::string name = d.clientId;
            name += 'S';
            name += std::to_string(s);
            d.scenes.emplace_back(name);
        }
        m.levels.push_back(d);
    }
    return m;
}

SimpleSceneListData Simple(int levels) {
    SimpleSceneListData s;
    s.startScene = SceneReference("Start");
    s.finalScene = SceneReference("Final");
    for (int l = 0; l < levels; ++l) {
        std::string name = "Level";
        name += std::to_string(l);
        s.levels.push_back({SceneReference(name)});
    }
    return s;
}

}  // namespace

TEST(LevelOrderManagerTest, PastTheEndTheLastLevelsLoop) {
    struct Case {
        int count, buffer, level, expect;
    };
    // Past the end the index is (count - buffer) + (level - count) % buffer: 10 levels, buffer 3,
    // level 13 gives 7 + 3 % 3 = 7. The buffer is first held between 1 and the count, so {4, 0, 6}
    // gives 3 + 2 % 1 = 3 and {4, 9, 5} gives 0 + 1 % 4 = 1. An empty list gives -1.
    for (const Case& c : {Case{10, 3, 0, 0}, Case{10, 3, 9, 9}, Case{10, 3, 10, 7}, Case{10, 3, 11, 8},
                          Case{10, 3, 12, 9}, Case{10, 3, 13, 7}, Case{10, 1, 10, 9}, Case{10, 1, 57, 9},
                          Case{10, 10, 10, 0}, Case{4, 0, 6, 3}, Case{4, 9, 5, 1}, Case{0, 3, 2, -1}}) {
        SCOPED_TRACE(testing::Message() << c.count << " levels, buffer " << c.buffer << ", level " << c.level);
        EXPECT_EQ(Multi(c.count, 1).LoopedLevel(c.level, c.buffer), c.expect);
        EXPECT_EQ(Simple(c.count).LoopedLevel(c.level, c.buffer), c.expect);
    }
    EXPECT_EQ(Multi(10, 2).GetScenes(11, 3)[1].GetName(), "L8S1");
    EXPECT_EQ(Multi(10, 2).GetClientId(13, 3), "L7");
    EXPECT_EQ(Simple(10).GetScene(12, 3).GetName(), "Level9");
}

TEST(LevelOrderManagerTest, ScenesOfALevelByOrder) {
    engine::World world;
    LevelOrderManager* m = LevelOrderManager::Instance();
    struct Case {
        OrderType order;
        int scenesEach;
        bool frame;
        int level, stage;
        Names expect;
    };
    // With chunks, the whole level is returned, with the in-between scene separating its parts.
    // With stages, only the scene at the stage index is returned. Plain levels ignore the stage,
    // as the row with stage 5 shows, and the last order type yields no scenes even though the list
    // is filled.
    for (const Case& c : {
             Case{OrderType::LEVELS_WITH_CHUNKS, 1, true, 0, 0, {"Start", "L0S0", "Final"}},
             Case{OrderType::LEVELS_WITH_CHUNKS,
                  3,
                  true,
                  1,
                  0,
                  {"Start", "L1S0", "Between", "L1S1", "Between", "L1S2", "Final"}},
             Case{OrderType::LEVELS_WITH_CHUNKS, 2, false, 12, 0, {"L2S0", "L2S1"}},
             Case{OrderType::LEVELS_WITH_STAGES, 3, true, 4, 2, {"Start", "L4S2", "Final"}},
             Case{OrderType::LEVELS_WITH_STAGES, 3, false, 4, 1, {"L4S1"}},
             Case{OrderType::LEVELS, 1, true, 3, 5, {"Start", "Level3", "Final"}},
             Case{OrderType::LEVELS, 1, true, 11, 0, {"Start", "Level2", "Final"}},
             Case{OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS, 3, true, 0, 0, {}},
         }) {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(c.order) << " level " << c.level);
        // 5 levels, the last three loop: level 11 is the list's level 2, 12 its level 2... (5-3)+(12-5)%3 = 3
        m->Configure(c.order, 3, Simple(5), Multi(5, c.scenesEach, c.frame));
        Names want = c.expect;
        if (c.level == 12) want = {"L3S0", "L3S1"};
        EXPECT_EQ(m->GetScenesInternal(c.level, c.stage), want);
        EXPECT_EQ(m->Order(), c.order);
    }
    // Switching the order also switches the list that answers: a plain level counts as size 1 and
    // is identified by its scene name, while a chunked level counts its scenes.
    m->Configure(OrderType::LEVELS, 3, Simple(5), Multi(5, 3));
    EXPECT_EQ(m->GetLevelSizeInternal(2), 1);
    EXPECT_EQ(m->GetUniqueIdInternal(2), "Level2");
    m->Configure(OrderType::LEVELS_WITH_CHUNKS, 3, Simple(5), Multi(5, 3));
    EXPECT_EQ(m->GetLevelSizeInternal(2), 3);
    EXPECT_EQ(m->GetUniqueIdInternal(2), "");
}

TEST(LevelOrderManagerTest, LoopBufferIsHeldToTheListAndBadRequestsAreLogged) {
    engine::World world;
    LevelOrderManager* m = LevelOrderManager::Instance();
    // The limit comes from the list the order selects: 8 is cut to the 4 chunked levels, not to
    // the 10 simple ones.
    m->Configure(OrderType::LEVELS_WITH_CHUNKS, 8, Simple(10), Multi(4, 1));
    EXPECT_EQ(m->loopedLevelBuffer(), 4) << "no more than the levels of the list in use";
    m->Configure(OrderType::LEVELS, 0, Simple(10), Multi(4, 1));
    EXPECT_EQ(m->loopedLevelBuffer(), 1) << "authoring keeps it at least 1";
    m->Configure(OrderType::LEVELS, 200000, Simple(10), Multi(4, 1));
    EXPECT_EQ(m->loopedLevelBuffer(), 10);

    engine::LogCapture log;
    // Each level has two scenes, so the stages are 0 and 1, and stage 2 is the first one past the
    // end.
    m->Configure(OrderType::LEVELS_WITH_STAGES, 3, Simple(3), Multi(3, 2));
    EXPECT_TRUE(m->GetScenesInternal(1, 2).empty());
    EXPECT_TRUE(log.Contains("level 1 has no stage 2"));
    for (OrderType order : {OrderType::LEVELS, OrderType::LEVELS_WITH_STAGES, OrderType::LEVELS_WITH_CHUNKS}) {
        // Without clearing, the message logged for the previous order would satisfy this check
        // too.
        log.Clear();
        m->Configure(order, 3, Simple(0), Multi(0, 0));
        EXPECT_TRUE(m->GetScenesInternal(4).empty());
        EXPECT_TRUE(log.Contains("the level list is empty")) << static_cast<int>(order);
    }
    EXPECT_EQ(m->GetLevelSizeInternal(0), 0);

    // Unset names inside a level are skipped, the in-between scene still separates chunks.
    MultiSceneListData holes = Multi(1, 2);
    // A full level would give Start, L0S0, Between, L0S1, Final. Only the two unset names
    // disappear, so Between now comes first: it is not held back for lack of a scene before it.
    holes.levels[0].scenes[0] = SceneReference("");
    holes.startScene = SceneReference();
    m->Configure(OrderType::LEVELS_WITH_CHUNKS, 1, Simple(1), holes);
    EXPECT_EQ(m->GetScenesInternal(0), (Names{"Between", "L0S1", "Final"}));
}
