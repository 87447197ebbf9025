/*
 * Checks a multicast event under change: first when a listener edits the list during a raise, then
 * when one thread edits it while another raises. Delegates are built from lambdas that record into
 * locals, so the recorded calls show which list a raise walked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Event.h"

using engine::Delegate;
using engine::Event;

TEST(EventTest, ARaiseWalksTheListenersItStartedWith) {
    Event<int> event;
    std::vector<int> calls;
    int keyA = 0, keyB = 0, keyLate = 0;
    auto late = Delegate<int>::FromFunctor(&keyLate, [&](int v) { calls.push_back(100 + v); });
    auto a = Delegate<int>::FromFunctor(&keyA, [&](int v) {
        calls.push_back(v);
        event.Add(late);  // joins from the next raise
    });
    auto b = Delegate<int>::FromFunctor(&keyB, [&](int v) { calls.push_back(10 + v); });
    event.Add(a);
    event.Add(b);
    event.Add(b);
    // Raise 1 gives 1, 11, 11: b was added twice and runs twice, while late, added by a during the
    // walk, stays silent. With a and one b removed, raise 2 reaches b (12) and late (102).
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11, 11}));
    event.Remove(a);
    event.Remove(b);  // the most recent of the two equal ones
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{12, 102}));
    event.Clear();
    EXPECT_TRUE(event.empty());
}

// Listeners come and go on one thread while another raises: every raise sees a whole list.
TEST(EventTest, RaisesFromAnotherThreadSeeWholeLists) {
    Event<> event;
    std::atomic<int> calls{0};
    int keyStay = 0, keyChurn = 0;
    auto stay = Delegate<>::FromFunctor(&keyStay, [&] { calls.fetch_add(1, std::memory_order_relaxed); });
    auto churn = Delegate<>::FromFunctor(&keyChurn, [] {});
    event.Add(stay);
    std::atomic<bool> done{false};
    std::thread raiser([&] {
        while (!done.load()) event.Raise();
    });
    for (int i = 0; i < 20000; ++i) {
        event.Add(churn);
        event.Remove(churn);
    }
    // Must be set before join, or the raiser loops forever.
    done = true;
    raiser.join();
    EXPECT_EQ(event.count(), 1u);
    int before = calls.load();
    event.Raise();
    EXPECT_EQ(calls.load(), before + 1) << "the lasting listener was never lost";
}
