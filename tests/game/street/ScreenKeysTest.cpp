// The keys that work the screens: back (Escape, the phone's back button) on every screen, Enter and
// Space for the main button.
#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/QuitConfirmScreen.h"
#include "game/flow/StartScreen.h"
#include "kit/ui/PopUpSettings.h"

using namespace engine;
using ID = GameScreenManager::ScreenID;

namespace {

class ScreenKeysTest : public StreetFixture {
protected:
    void Tap(KeyCode key) {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step(2);
    }
    template <class S>
    bool Shows() const {
        return dynamic_cast<S*>(CurrentScreen()) != nullptr;
    }
};

}  // namespace

TEST_F(ScreenKeysTest, EnterAndSpacePressPlayAndContinue) {
    for (KeyCode key : {KeyCode::Return, KeyCode::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        ASSERT_TRUE(Shows<StartScreen>());
        Tap(key);
        ASSERT_TRUE(Shows<GameScreen>()) << "plays";
        EXPECT_TRUE(arm->stateMachine().IsState(GarbageTruckArm::States::IDLE)) << "the key that played works no arm";
        GameScreenManager::ReplaceScreen(ID::LEVEL_COMPLETE, false);
        Step(2);
        int restarts = 0;
        auto onRestart = Delegate<>::FromFunctor(&restarts, [&] { ++restarts; });
        GameplayEvents::RestartedGame.Add(onRestart);
        Tap(key);
        GameplayEvents::RestartedGame.Remove(onRestart);
        EXPECT_TRUE(Shows<StartScreen>()) << "continues";
        EXPECT_EQ(restarts, 1);
    }
}

TEST_F(ScreenKeysTest, BackPausesPlayLeavesEachScreenAndAsksBeforeQuitting) {
    // During play: the settings popup opens and game time stands still, the truck with it.
    StartGame();
    Vector3 start = truck->transform()->position();
    Press(GameScreenButtonType::Forward);
    Step(60);
    ASSERT_LT(truck->transform()->position().x, start.x - 1.0f);
    Tap(KeyCode::Escape);
    Step(3);
    auto* game = dynamic_cast<GameScreen*>(CurrentScreen());
    ASSERT_NE(game, nullptr) << "still in the game";
    EXPECT_TRUE(game->paused());
    EXPECT_NE(world.FindObjectOfType<VTUserInterface::PopUpSettings>(), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float pausedX = truck->transform()->position().x;
    Step(60);
    EXPECT_EQ(truck->transform()->position().x, pausedX) << "nothing moves under the pause";
    // Back again closes the popup (the screen does not also act on it) and the game goes on.
    Tap(KeyCode::Escape);
    Step(40);
    EXPECT_EQ(world.FindObjectOfType<VTUserInterface::PopUpSettings>(), nullptr);
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Step(10);
    EXPECT_LT(truck->transform()->position().x, pausedX) << "driving on";

    // Giving the run up: every actor goes back to its start.
    game->GiveUp();
    Step(3);
    EXPECT_TRUE(Shows<StartScreen>());
    EXPECT_LT(Vector3::Distance(truck->transform()->position(), start), 1e-3f) << "the truck is back at the start";
    EXPECT_TRUE(truck->stateMachine().IsState(GarbageTruckMovement::States::START));

    // On the level-complete screen: continue, as its button does.
    StartGame();
    GameScreenManager::ReplaceScreen(ID::LEVEL_COMPLETE, false);
    Step(2);
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shows<StartScreen>());

    // A screen pushed over another goes and shows the one below again.
    GameScreenManager::PushScreen(ID::LEVEL_SELECT, false);
    Step(2);
    VTUserInterface::Screen* below = VTUserInterface::ScreenManager::Instance()->GetScreenStack().front().get();
    ASSERT_FALSE(below->gameObject()->activeSelf());
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shows<StartScreen>());
    EXPECT_TRUE(CurrentScreen()->gameObject()->activeSelf());

    // The start screen: back asks first; back again stays, QUIT leaves.
    ASSERT_FALSE(world.quitRequested());
    Tap(KeyCode::Escape);
    Step(2);
    ASSERT_TRUE(Shows<QuitConfirmScreen>());
    EXPECT_FALSE(world.quitRequested());
    Tap(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(Shows<StartScreen>());
    EXPECT_TRUE(CurrentScreen()->gameObject()->activeSelf());
    Tap(KeyCode::Escape);
    Step(2);
    auto* ask = dynamic_cast<QuitConfirmScreen*>(CurrentScreen());
    ASSERT_NE(ask, nullptr);
    ask->Quit();
    EXPECT_TRUE(world.quitRequested());
}
