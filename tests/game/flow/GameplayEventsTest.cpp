/*
 * Checks how the static button event treats its list of listeners: raising with nobody subscribed,
 * the same listener added twice, and changes made while a raise is running. Listeners record the
 * values they receive and can run a hook inside the call, which is how a test edits the list in
 * the middle of a raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/GameplayEvents.h"

namespace {

struct Listener {
    std::vector<int> got;
    std::function<void()> during;
    void OnDown(GameplayEvents::ButtonType t) {
        got.push_back(static_cast<int>(t));
        if (during) during();
    }
};

// The event is static and outlives the test, while the listeners are locals. Without this
// clearing, even after a failed check, later raises would call destroyed objects.
struct HubGuard {
    ~HubGuard() { GameplayEvents::ButtonDownEvent.Clear(); }
};

}  // namespace

TEST(GameplayEvents, RaiseWithoutListenersDoesNothing) {
    GameplayEvents::SendRestartGameEvent();
    GameplayEvents::SendGameOverEvent();
    GameplayEvents::SendStageCompleteEvent();
    GameplayEvents::SendLevelGeneratedEvent();
    GameplayEvents::SendButtonDown(GameScreenButtonType::Fake_Arm);
}

TEST(GameplayEvents, DuplicatesRunTwiceAndRemovalTakesTheLatestEqualEntry) {
    HubGuard g;
    Listener a, b;
    std::vector<char> order;
    auto& ev = GameplayEvents::ButtonDownEvent;
    ev.Add(&a, &Listener::OnDown);
    ev.Add(&b, &Listener::OnDown);
    ev.Add(&a, &Listener::OnDown);
    GameplayEvents::SendButtonDown(GameScreenButtonType::Arm);
    EXPECT_EQ(a.got.size(), 2u);
    EXPECT_EQ(b.got.size(), 1u);
    ev.Remove(&a, &Listener::OnDown);
    EXPECT_EQ(ev.count(), 2u);
    // The remaining order is a, b: the last a was removed, the first stays in front.
    a.during = [&] { order.push_back('a'); };
    b.during = [&] { order.push_back('b'); };
    GameplayEvents::SendButtonDown(GameScreenButtonType::Forward);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
    Listener stranger;
    // Removing a listener that was never added leaves the list alone.
    ev.Remove(&stranger, &Listener::OnDown);
    EXPECT_EQ(ev.count(), 2u);
}

TEST(GameplayEvents, ChangesDuringARaiseHoldFromTheNextRaise) {
    HubGuard g;
    Listener a, b;
    auto& ev = GameplayEvents::ButtonDownEvent;
    ev.Add(&a, &Listener::OnDown);
    ev.Add(&b, &Listener::OnDown);
    Listener late;
    // Runs while the raise is under way. That raise works on a copy holding a and b, so b is still
    // called after its removal, and late has to wait.
    a.during = [&] {
        ev.Remove(&b, &Listener::OnDown);
        ev.Remove(&a, &Listener::OnDown);
        ev.Add(&late, &Listener::OnDown);
    };
    GameplayEvents::SendButtonDown(GameScreenButtonType::Backward);
    EXPECT_EQ(b.got, (std::vector<int>{1})) << "b was in the snapshot";
    EXPECT_TRUE(late.got.empty());
    a.during = nullptr;
    GameplayEvents::SendButtonDown(GameScreenButtonType::Forward);
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_EQ(b.got.size(), 1u);
    // Only the second raise reached late, with Forward as 0.
    EXPECT_EQ(late.got, (std::vector<int>{0}));
}
