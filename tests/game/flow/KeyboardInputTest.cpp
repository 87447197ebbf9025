/*
 * Checks that KeyboardInput turns key changes into button events, and only while a level is being
 * played. The fixture subscribes a recorder to the static button events, queues keys and steps the
 * world, then compares the recorded sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/KeyboardInput.h"

using namespace engine;

namespace {

// Keeps downs and ups in one list, so their relative order can be checked.
struct Recorder {
    std::vector<std::pair<char, int>> events;
    void Down(GameplayEvents::ButtonType t) { events.push_back({'D', static_cast<int>(t)}); }
    void Up(GameplayEvents::ButtonType t) { events.push_back({'U', static_cast<int>(t)}); }
};

class KeyboardInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayEvents::ButtonDownEvent.Add(&rec, &Recorder::Down);
        GameplayEvents::ButtonUpEvent.Add(&rec, &Recorder::Up);
        keyboard = GameObject::Create("Keyboard")->AddComponent<KeyboardInput>();
        // Gives the new component a frame before the tests send it any game event.
        world.Step(0.016f);
    }
    // The events are static and would otherwise keep pointers to this fixture's recorder.
    void TearDown() override {
        GameplayEvents::ButtonDownEvent.Remove(&rec, &Recorder::Down);
        GameplayEvents::ButtonUpEvent.Remove(&rec, &Recorder::Up);
    }
    // Each change gets its own frame, so the order of calls is the order of events.
    void Press(KeyCode k, bool down) {
        Input::QueueKey(k, down);
        world.Step(0.016f);
    }
    World world;
    Recorder rec;
    KeyboardInput* keyboard = nullptr;
};

}  // namespace

TEST_F(KeyboardInputTest, PollsOnlyBetweenGameStartedAndLevelComplete) {
    Press(KeyCode::W, true);
    EXPECT_TRUE(rec.events.empty()) << "not polling before GameStarted";
    Press(KeyCode::W, false);
    world.Step(0.016f);  // the routine reads the keys at once when started: let the release pass

    GameplayEvents::SendGameStartedEvent();
    GameplayEvents::SendGameStartedEvent();  // a second start does not start a second routine
    Press(KeyCode::W, true);
    Press(KeyCode::Space, true);
    Press(KeyCode::W, false);
    Press(KeyCode::F, true);
    Press(KeyCode::F, false);
    // W is 0, Space 2 and F 3. Space has no up because it is still held, and a second routine
    // would have reported entries twice.
    EXPECT_EQ(rec.events, (std::vector<std::pair<char, int>>{{'D', 0}, {'D', 2}, {'U', 0}, {'D', 3}, {'U', 3}}));

    GameplayEvents::SendLevelCompleteEvent();
    rec.events.clear();
    // This release would add an up event if polling were still running.
    Press(KeyCode::Space, false);
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(KeyboardInputTest, DownsAreReportedBeforeUpsInOneFrame) {
    GameplayEvents::SendGameStartedEvent();
    Press(KeyCode::S, true);
    rec.events.clear();
    // The release is queued first, yet the down must be reported first: the order comes from the
    // polling and not from the queue.
    Input::QueueKey(KeyCode::S, false);
    Input::QueueKey(KeyCode::W, true);
    world.Step(0.016f);
    EXPECT_EQ(rec.events, (std::vector<std::pair<char, int>>{{'D', 0}, {'U', 1}}));
}
