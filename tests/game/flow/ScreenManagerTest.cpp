/*
 * Runs the screen stack against a bare canvas in a world of its own: screens are pushed, replaced
 * from one level up or all at once, slipped behind the top, and sent back to the start through
 * their reset actions. The fixture gives the canvas to the ScreenManager singleton before a test
 * body runs, because pushed screens are parented under it. Stack counts can be checked right after
 * a call, but object counts need a stepped frame first, since a replaced screen is only hidden
 * until then.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameOverScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/ScreenManager.h"
#include "game/flow/StartScreen.h"

using engine::Canvas;
using engine::CanvasScaler;
using engine::Delegate;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::World;
using VTUserInterface::Screen;
using VTUserInterface::ScreenManager;
using ID = GameScreenManager::ScreenID;

namespace {

class ScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        canvas = go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        sm = ScreenManager::Instance();
        sm->SetRootCanvas(canvas);
    }
    Screen* Push(ID id, bool behind = false) { return GameScreenManager::PushScreen(id, behind); }
    // Steps a frame so that the destructions land, then counts the screens under the canvas.
    int LiveScreens() {
        world.Step(0.016f);
        int n = 0;
        // Looks only at the canvas's direct children and ignores whether they are active, so a
        // covered, hidden screen still counts as live.
        for (Transform* t : canvas->transform()->children())
            if (t->gameObject()->GetComponent<Screen>()) ++n;
        return n;
    }
    // The shipped screens carry upgrade buttons and services that this bare stack has not set up;
    // their complaints are expected here and checked by the reward tests.
    engine::LogCapture log;
    // Declared after the log, so it is destroyed before it and messages from the world's teardown
    // are still captured.
    World world;
    Canvas* canvas = nullptr;
    ScreenManager* sm = nullptr;
};

}  // namespace

TEST_F(ScreenManagerTest, PushOntoAnEmptyStackAndReplaceTheOnlyScreen) {
    Screen* start = Push(ID::START_SCREEN);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(sm->GetScreenStackCount(), 1);
    EXPECT_TRUE(start->gameObject()->activeSelf());
    EXPECT_EQ(start->transform()->parent(), canvas->transform());
    Screen* game = GameScreenManager::ReplaceScreen(ID::GAME_SCREEN, false);
    EXPECT_EQ(sm->GetScreenStackCount(), 1);
    EXPECT_EQ(sm->GetCurrentScreen(), game);
    EXPECT_FALSE(start->gameObject()->activeSelf()) << "hidden at once";
    EXPECT_EQ(LiveScreens(), 1) << "and destroyed at the end of the frame";
}

TEST_F(ScreenManagerTest, StackLevelsKeepTheBottomAndReplaceAllKeepsNone) {
    Screen* a = Push(ID::START_SCREEN);
    Push(ID::LEVEL_SELECT);
    Push(ID::GAME_OVER);
    ASSERT_EQ(sm->GetScreenStackCount(), 3);
    Screen* model = sm->GetScreenModel(GameScreenManager::GetScreenDir(ID::LEVEL_COMPLETE));
    ASSERT_NE(model, nullptr);
    // Clears level 1 and everything above it: of levels 0, 1 and 2 only 0 stays, and the new
    // screen lands at 1, so the count goes from 3 to 2.
    Screen* top = sm->ReplaceScreenAtStackLevel(model, 1);
    EXPECT_EQ(sm->GetScreenStackCount(), 2);
    EXPECT_EQ(sm->GetScreenStack()[0].get(), a);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "the kept bottom screen stays hidden";
    EXPECT_EQ(LiveScreens(), 2);

    Screen* alone = sm->ReplaceAllScreens(model);
    EXPECT_EQ(sm->GetScreenStackCount(), 1);
    EXPECT_EQ(sm->GetCurrentScreen(), alone);
    // Both screens come from the same model, so different pointers show that a second instance was
    // made.
    EXPECT_NE(alone, top);
    EXPECT_EQ(LiveScreens(), 1);
}

TEST_F(ScreenManagerTest, PushBehindTakesThePreviousTopsSiblingPosition) {
    Screen* a = Push(ID::START_SCREEN);
    // Read before the push, which shifts it: if the start screen is at 0, the new one takes 0 and
    // the start screen moves to 1.
    int index = a->transform()->GetSiblingIndex();
    Screen* b = Push(ID::LEVEL_SELECT, true);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), index) << "drawn just behind the previous top";
    EXPECT_EQ(a->transform()->GetSiblingIndex(), index + 1);
}

TEST_F(ScreenManagerTest, ResetActionsRaiseRestartOnlyFromLevelComplete) {
    int restarts = 0;
    auto onRestart = Delegate<>::FromFunctor(&restarts, [&] { ++restarts; });
    // The handler captures a local by reference while the event is static, so it has to be removed
    // before the test returns.
    GameplayEvents::RestartedGame.Add(onRestart);
    Push(ID::START_SCREEN);
    auto* over = dynamic_cast<GameOverScreen*>(GameScreenManager::ReplaceScreen(ID::GAME_OVER, false));
    ASSERT_NE(over, nullptr);
    over->ResetGame();
    EXPECT_EQ(restarts, 0);
    EXPECT_NE(dynamic_cast<StartScreen*>(sm->GetCurrentScreen()), nullptr);
    auto* done = dynamic_cast<LevelCompleteScreen*>(GameScreenManager::ReplaceScreen(ID::LEVEL_COMPLETE, false));
    ASSERT_NE(done, nullptr);
    done->ResetGame();
    EXPECT_EQ(restarts, 1);
    EXPECT_NE(dynamic_cast<StartScreen*>(sm->GetCurrentScreen()), nullptr);
    GameplayEvents::RestartedGame.Remove(onRestart);

    // A path that names no resource gives no screen and leaves the stack alone.
    engine::LogCapture log;
    // This log hides the fixture's member of the same name, so the message looked for below must
    // come from this push.
    EXPECT_EQ(GameScreenManager::PushScreen(ID::NONE, false), nullptr);
    // The one screen left is the start screen that the last reset brought up.
    EXPECT_EQ(sm->GetScreenStackCount(), 1);
    EXPECT_TRUE(log.Contains("ScreenManager: no screen model to create"));
}
