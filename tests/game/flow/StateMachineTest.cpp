/*
 * Pins down the timing rules of StateMachine: SetState only files a request, and the next Update
 * carries it out as exit, enter and update in one call. Most tests use a fixture that records each
 * callback by name and compares the whole sequence, with a hook for making requests from inside a
 * callback. The last two run machines with no registered states, to check bare transitions and the
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/flow/StateMachine.h"

using VTGameplay::StateMachine;

namespace {

// The values double as the integer ids the machine reports, A being 0 and C being 2, and COUNT
// gives it the number of states.
enum class States { A, B, C, COUNT };

// Registers every state with recording functions; hooks let a test act from inside them.
struct Fixture {
    StateMachine sm{States::COUNT};
    std::vector<std::string> calls;
    std::function<void(const std::string&)> hook;

    // The callbacks capture this, so a fixture must stay where it was built; a copy would still
    // record into the first one.
    Fixture() {
        for (int s = 0; s < 3; ++s) {
            std::string n(1, static_cast<char>('A' + s));
            sm.RegisterState(
                s, [this, n] { Rec(n + ".enter"); }, [this, n] { Rec(n + ".update"); },
                [this, n] { Rec(n + ".exit"); });
        }
    }
    void Rec(const std::string& what) {
        calls.push_back(what);
        // Runs after the call is recorded but still inside the machine's callback, so a SetState
        // made here arrives in the middle of an Update.
        if (hook) hook(what);
    }
};

}  // namespace

TEST(StateMachine, FirstChangeRunsEnterThenUpdateInOneCall) {
    Fixture f;
    f.sm.SetState(States::A);
    EXPECT_FALSE(f.sm.IsState(States::A)) << "a pending change does not count";
    f.sm.Update(0.1f);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"A.enter", "A.update"}));
    // No state came before the first one, which reads as -1.
    EXPECT_EQ(f.sm.GetLastState(), -1);
    // The 0.1 of the entering update is not counted; time starts with the next one, so 0.25 and
    // 0.5 give 0.75.
    EXPECT_EQ(f.sm.GetStateTime(), 0.0f);
    f.sm.Update(0.25f);
    f.sm.Update(0.5f);
    EXPECT_FLOAT_EQ(f.sm.GetStateTime(), 0.75f);
    f.sm.SetState(States::B);
    f.sm.Update(0.1f);
    EXPECT_EQ(f.sm.GetLastState(), 0);
    EXPECT_EQ(f.sm.GetState(), 1);
}

TEST(StateMachine, RequestFromEnterWaitsOneUpdate) {
    Fixture f;
    f.hook = [&](const std::string& w) {
        if (w == "A.enter") f.sm.SetState(States::B);
    };
    f.sm.SetState(States::A);
    f.sm.Update(0.0f);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"A.enter", "A.update"}));
    f.sm.Update(0.0f);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"A.enter", "A.update", "A.exit", "B.enter", "B.update"}));
}

TEST(StateMachine, RequestFromExitReplacesTheTarget) {
    Fixture f;
    f.sm.SetState(States::A);
    f.sm.Update(0.0f);
    // Set only once A is running, so that the redirect happens on the way from A to B; B is then
    // never entered.
    f.hook = [&](const std::string& w) {
        if (w == "A.exit") f.sm.SetState(States::C);
    };
    f.calls.clear();
    f.sm.SetState(States::B);
    f.sm.Update(0.0f);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"A.exit", "C.enter", "C.update"}));
}

TEST(StateMachine, LastRequestWinsAndRequestingCurrentCancels) {
    Fixture f;
    f.sm.SetState(States::A);
    f.sm.Update(0.0f);
    f.calls.clear();
    f.sm.SetState(States::B);
    f.sm.SetState(States::C);
    f.sm.Update(0.0f);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"A.exit", "C.enter", "C.update"}));
    f.calls.clear();
    f.sm.Update(1.0f);
    f.sm.SetState(States::B);
    // C is already current, so this withdraws the request for B, and the two updates of 1.0 add up
    // to 2.0 without a reset.
    f.sm.SetState(States::C);
    f.sm.Update(1.0f);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"C.update", "C.update"})) << "no exit or enter";
    EXPECT_FLOAT_EQ(f.sm.GetStateTime(), 2.0f) << "time keeps running";
}

TEST(StateMachine, EmptyStatesCanBeEnteredAndLeft) {
    StateMachine sm(3, false);
    sm.SetState(1);
    sm.Update(0.0f);
    sm.SetState(2);
    sm.Update(0.0f);
    EXPECT_EQ(sm.GetState(), 2);
    EXPECT_EQ(sm.GetLastState(), 1);
}

TEST(StateMachine, DebugLogLines) {
    engine::LogCapture log;
    StateMachine sm(3, true);
    sm.SetState(0);
    sm.Update(0.0f);
    // Drops what the first change logged, leaving only the lines for 0 to 2.
    log.Clear();
    sm.SetState(2);
    sm.Update(0.0f);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].message, "SET From 0 to 2");
    EXPECT_EQ(log.lines()[1].message, "From 0 to 2");
}
