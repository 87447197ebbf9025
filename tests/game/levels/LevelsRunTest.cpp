// The game of levels headless, played by the bot through the hub: three levels in a row, each
// built from street pieces end to end, every bin emptied, nothing of a level left after the
// switch, and the progress read back from the stored form after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/LevelFlow.h"
#include "game/flow/LevelSelectScreen.h"
#include "game/flow/ScreenManager.h"
#include "game/flow/StartScreen.h"
#include "game/street/AutoplayBot.h"
#include "game/street/Bin.h"
#include "game/street/GarbageTruckMovement.h"
#include "kit/levels/GameProgressManager.h"
#include "kit/levels/LevelOrderManager.h"
#include "kit/levels/SceneHandler.h"
#include "kit/levels/SceneRoot.h"
#include "services/Bootstrap.h"
#include "services/Vostel.h"

using namespace engine;
using VTGameplay::GameProgressManager;
using VTGameplay::SceneHandler;
using VTGameplay::SceneRoot;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class LevelsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gt-levels-run-XXXXXX";
        m_dir = mkdtemp(pattern);
        Application::SetPersistentDataPath(m_dir);
        PlayerPrefs::Reload();
        Input::Reset();
        Random::InitState(1);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    static VTUserInterface::Screen* CurrentScreen() {
        auto* sm = VTUserInterface::ScreenManager::Exist() ? VTUserInterface::ScreenManager::Instance() : nullptr;
        return sm ? sm->GetCurrentScreen() : nullptr;
    }
    std::string m_dir;
};

// What one loaded level was made of.
struct LevelRecord {
    int level = -1;
    std::vector<Ref<GameObject>> objects;  // everything under its roots
    std::map<int64_t, Ref<Bin>> bins;
    std::set<int64_t> emptied;
    int pieces = 0;
};

}  // namespace

TEST_F(LevelsRunTest, ThreeLevelsInARowThenTheProgressSurvivesARestart) {
    {
        World world;
        ASSERT_TRUE(SceneManager::LoadScene("StreetLevels"));
        world.Step(kDt);
        GameObject* app = GameObject::Create("Bot");
        world.MoveToPersistentScene(app);
        auto* bot = app->AddComponent<AutoplayBot>();

        std::vector<LevelRecord> levels;
        int placedChecks = 0;
        // Each time a level's pieces are placed: their joins, their objects and their bins.
        auto onGenerated = Delegate<>::FromFunctor(&levels, [&] {
            SceneHandler* h = SceneHandler::Instance();
            const auto& roots = h->GetAllRootsForScenario(LevelFlow::Instance()->scenarioKey());
            if (!levels.empty()) {
                for (auto& o : levels.back().objects) EXPECT_FALSE(o) << "the previous level's objects are gone";
                for (auto& [id, b] : levels.back().bins) EXPECT_FALSE(b);
            }
            LevelRecord rec;
            rec.level = static_cast<int>(levels.size());
            rec.pieces = static_cast<int>(roots.size());
            for (size_t i = 0; i < roots.size(); ++i) {
                SceneRoot* r = roots[i].get();
                ASSERT_NE(r, nullptr);
                if (i > 0) {
                    SceneRoot* prev = roots[i - 1].get();
                    Vector3 end = prev->transform()->position() + prev->EndPoint() + h->sceneStartOffset();
                    Vector3 start = r->transform()->position() + r->StartPoint();
                    EXPECT_NEAR(start.x, end.x, 1e-4f) << "piece " << i << " of level " << rec.level + 1;
                    EXPECT_NEAR(start.y, end.y, 1e-4f);
                    EXPECT_NEAR(start.z, end.z, 1e-4f);
                    ++placedChecks;
                }
                // The piece's ground (road, kerbs, lawn: one collider and its meshes) reaches exactly
                // to its end, and from its start unless it is the first piece: no gap, no overlap.
                Transform* ground = r->transform()->Find("Ground");
                ASSERT_NE(ground, nullptr);
                auto* box = ground->gameObject()->GetComponent<BoxCollider>();
                ASSERT_NE(box, nullptr);
                float groundMinX = ground->position().x + box->center().x - box->size().x / 2;
                float groundMaxX = ground->position().x + box->center().x + box->size().x / 2;
                EXPECT_NEAR(groundMinX, (r->transform()->position() + r->EndPoint()).x, 1e-4f) << "piece " << i;
                if (i > 0) {
                    EXPECT_NEAR(groundMaxX, (r->transform()->position() + r->StartPoint()).x, 1e-4f);
                }
                std::vector<Transform*> stack{r->transform()};
                while (!stack.empty()) {
                    Transform* t = stack.back();
                    stack.pop_back();
                    rec.objects.emplace_back(t->gameObject());
                    if (Bin* b = t->gameObject()->GetComponent<Bin>()) rec.bins[b->GetInstanceID()] = Ref<Bin>(b);
                    for (Transform* c : t->children()) stack.push_back(c);
                }
            }
            // Main scene plus one scene per piece: nothing of the previous level stays loaded.
            EXPECT_EQ(SceneManager::sceneCount(), 1 + rec.pieces);
            levels.push_back(std::move(rec));
        });
        GameplayEvents::LevelGeneratedEvent.Add(onGenerated);

        std::map<int64_t, bool> trashWas;
        int frames = 0;
        // Three completed levels and the fourth level's pieces placed after the last switch.
        while (!(bot->completedRuns() >= 3 && levels.size() >= 5) && frames < 60 * 60 * 20) {
            world.Step(kDt);
            ++frames;
            if (levels.empty()) continue;
            LevelRecord& now = levels.back();
            for (auto& [id, ref] : now.bins) {
                Bin* b = ref.get();
                if (!b) continue;
                bool inside = b->trashInside();
                auto it = trashWas.find(id);
                if (it != trashWas.end() && it->second && !inside) now.emptied.insert(id);
                trashWas[id] = inside;
            }
        }
        GameplayEvents::LevelGeneratedEvent.Remove(onGenerated);
        ASSERT_EQ(bot->completedRuns(), 3);
        // The first placement is the backdrop behind the first start screen, then one per play.
        ASSERT_GE(levels.size(), 5u);
        EXPECT_GT(placedChecks, 12);
        std::vector<int> played;
        for (size_t i = 1; i < 4; ++i) {
            const LevelRecord& rec = levels[i];
            EXPECT_GE(rec.bins.size(), 5u);
            EXPECT_EQ(rec.emptied.size(), rec.bins.size()) << "every bin of level " << i;
        }
        EXPECT_LT(levels[1].pieces, levels[3].pieces) << "levels grow";
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 3);
        EXPECT_EQ(LevelFlow::Instance()->levelToPlay(), 3);
        // No save after the last completion: what follows must come from the stored form.
    }
    PlayerPrefs::Reload();
    {
        // Only the store, as a tool would read it.
        World world;
        VTCore::Bootstrap::InitialiseCoreServices();
        EXPECT_EQ(VTCore::Vostel::GetInt("progress_manager_level", -1), 3);
        EXPECT_EQ(VTCore::Vostel::GetInt("progress_manager_stage", -1), 0);
    }
    PlayerPrefs::Reload();
    {
        // The game again: the start screen offers level 4, and the level select lists four levels.
        World world;
        ASSERT_TRUE(SceneManager::LoadScene("StreetLevels"));
        world.Step(kDt);
        world.Step(kDt);
        auto* start = dynamic_cast<StartScreen*>(CurrentScreen());
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(StartScreen::LevelText(), "LEVEL 4");
        GameObject* label = nullptr;
        for (auto& o : world.objects())
            if (o->name() == "LevelText" && !o->IsDestroying() && !Resources::IsTemplate(o.get())) label = o.get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<Text>()->text(), "LEVEL 4");
        start->ShowLevelSelect();
        world.Step(kDt);
        world.Step(kDt);
        auto* select = dynamic_cast<LevelSelectScreen*>(CurrentScreen());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->listedLevels(), (std::vector<int>{0, 1, 2, 3}));
        select->SelectLevel(1);
        for (int i = 0; i < 4; ++i) world.Step(kDt);
        EXPECT_EQ(LevelFlow::Instance()->loadedLevel(), 1);
        EXPECT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr) << "the chosen level plays";

        // Replaying level 2 to its end keeps the progress at level 4; continue offers level 3, and
        // the designed restart has put the level's truck back at its start.
        auto* bot = GameObject::Create("Bot")->AddComponent<AutoplayBot>();
        world.MoveToPersistentScene(bot->gameObject());
        int frames = 0;
        while (!(bot->completedRuns() >= 1 && bot->restartedAfterRun()) && frames++ < 60 * 600) world.Step(kDt);
        ASSERT_EQ(bot->completedRuns(), 1);
        world.Step(kDt);
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 3);
        EXPECT_EQ(LevelFlow::Instance()->lastCompletedLevel(), 1);
        EXPECT_EQ(StartScreen::LevelText(), "LEVEL 3");
        EXPECT_NE(dynamic_cast<StartScreen*>(CurrentScreen()), nullptr);
        GarbageTruckMovement* truck = world.FindObjectOfType<GarbageTruckMovement>();
        ASSERT_NE(truck, nullptr);
        EXPECT_NEAR(truck->transform()->position().x, 0.0f, 1e-3f) << "back at its start";
        EXPECT_TRUE(truck->stateMachine().IsState(GarbageTruckMovement::States::START));
    }
}

TEST_F(LevelsRunTest, TheDesignedStreetHasNoLevelsAndPlaysAtOnce) {
    World world;
    ASSERT_TRUE(SceneManager::LoadScene("Street"));
    world.Step(kDt);
    world.Step(kDt);
    auto* start = dynamic_cast<StartScreen*>(CurrentScreen());
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(LevelFlow::Exist());
    EXPECT_EQ(StartScreen::LevelText(), "");
    int hidden = 0;
    for (auto& o : world.objects()) {
        if ((o->name() == "LevelText" || o->name() == "LevelsButton") && !o->IsDestroying() &&
            !Resources::IsTemplate(o.get())) {
            EXPECT_FALSE(o->activeSelf()) << o->name() << " is hidden without levels";
            ++hidden;
        }
    }
    EXPECT_EQ(hidden, 2);
    start->ShowLevelSelect();
    start->StartGame();
    world.Step(kDt);
    EXPECT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr) << "no loading: the street is there";
}
