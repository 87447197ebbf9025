/*
 * Tests single movements and the patterns that chain them, by stepping a world and reading the
 * transform, the timers and the callbacks. The first tests start one PatternMovement by hand and
 * check its value part-way, at its end and after a pause or stop. The later ones build a Sequence,
 * where a Pattern on the same object starts the movements one after another and carries spare time
 * across. Most steps last a quarter of a second, which binary floats hold exactly, so many results
 * can be compared for equality.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kit/motion/Pattern.h"
#include "kit/motion/PatternMovement.h"

using namespace engine;
using VTGameplay::Pattern;
using VTGameplay::PatternMovement;
using Type = PatternMovement::TYPE;

namespace {

class PatternTest : public ::testing::Test {
protected:
    // Sets up a movement without starting it; a test then calls Play or turns on play-at-start.
    PatternMovement* Movement(GameObject* go, Type type, Vector3 from, Vector3 to, float duration) {
        auto* m = go->AddComponent<PatternMovement>();
        m->SetPatternType(type);
        m->SetInitial(from);
        m->SetEnd(to);
        m->SetDuration(duration);
        return m;
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    World world;
};

}  // namespace

TEST_F(PatternTest, ScaleRunsAlongItsCurveAndEndsOnTheEndValue) {
    GameObject* go = GameObject::Create("Box");
    auto* m = Movement(go, Type::SCALE, {1, 1, 1}, {2, 2, 2}, 2.0f);
    std::vector<float> leftOver;
    m->Play([&](float over) { leftOver.push_back(over); });
    // Four frames are 1 s of a 2 s movement, so the scale is half-way from 1 to 2.
    Frames(4);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    Frames(4);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(m->active());
    // The callback gets the time that ran past the end. Eight steps of 0.25 s fill the 2 s
    // exactly, so it is 0.
    EXPECT_EQ(leftOver, std::vector<float>({0.0f}));
    Frames(4);
    EXPECT_EQ(leftOver.size(), 1u);
}

TEST_F(PatternTest, LoopsWithPingPongGoBackAndForthThenCallBackOnce) {
    GameObject* go = GameObject::Create("Mover");
    auto* m = Movement(go, Type::POSITION, {0, 0, 0}, {4, 0, 0}, 1.0f);
    // Loops count the repeats after the first run: 2 gives three runs, 0 to 4, back to 0, and to 4
    // again, with one callback after the third.
    m->SetLoops(2);
    m->SetPingpong(true);
    int calls = 0;
    m->Play([&](float) { ++calls; });
    std::vector<float> ends;
    for (int run = 0; run < 3; ++run) {
        Frames(4);
        ends.push_back(go->transform()->localPosition().x);
    }
    EXPECT_EQ(ends, std::vector<float>({4, 0, 4}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m->active());
}

TEST_F(PatternTest, StartPhaseWrapsAndEndsWhereItBegan) {
    GameObject* go = GameObject::Create("Mover");
    auto* m = Movement(go, Type::POSITION, {0, 0, 0}, {1, 0, 0}, 1.0f);
    m->SetInitialTime(0.5f);
    bool done = false;
    m->Play([&](float) { done = true; });
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        world.Step(0.25f);
        xs.push_back(go->transform()->localPosition().x);
    }
    // The phase goes 0.5, 0.75, 1.0, then 1.25 wraps to 0.25, and ends at 0.5. At exactly 1.0 the
    // end value is still shown and not the wrapped 0.
    EXPECT_EQ(xs, std::vector<float>({0.75f, 1.0f, 0.25f, 0.5f}));
    EXPECT_TRUE(done) << "one second after the start";
}

TEST_F(PatternTest, PositionUndoesTheParentScale) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* go = GameObject::Create("Child");
    go->transform()->SetParent(parent->transform(), false);
    // The end value is meant without the parent's scale: 4 / 2 and 2 / 2 give the local (2, 1, 0),
    // which the parent turns back into (4, 2, 0).
    auto* m = Movement(go, Type::POSITION, {0, 0, 0}, {4, 2, 0}, 0.5f);
    m->Play(nullptr);
    // 0.75 s goes past the 0.5 s duration, so the movement also ends here with a null callback,
    // and Stop below still resets it.
    Frames(3);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(2, 1, 0));
    EXPECT_EQ(go->transform()->position(), Vector3(4, 2, 0));
    m->Stop();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0)) << "reset to the initial value";
}

TEST_F(PatternTest, PlayAfterPauseStartsOverAndPlayAtStartUsesTheOffset) {
    GameObject* go = GameObject::Create("Mover");
    auto* m = Movement(go, Type::ROTATION, {0, 0, 0}, {0, 90, 0}, 1.0f);
    m->Play(nullptr);
    Frames(2);
    m->Pause();
    Frames(2);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 45.0f, 1e-3f) << "held while paused";
    m->Play(nullptr);
    // A resumed movement would be at 67.5 degrees after this frame; starting over gives a quarter
    // of 90.
    Frames(1);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 22.5f, 1e-3f) << "from the start phase again";

    GameObject* other = GameObject::Create("Auto");
    // Held inactive until play-at-start and the offset are set, because activation starts the
    // movement.
    other->SetActive(false);
    auto* a = Movement(other, Type::SCALE, {0, 0, 0}, {1, 1, 1}, 1.0f);
    a->SetPlayAtStart(true);
    a->SetTimeOffset(0.5f);
    other->SetActive(true);
    Frames(1);
    // The offset of 0.5 plus one frame of 0.25 gives 0.75, and a scale from 0 to 1 shows that
    // phase directly.
    EXPECT_EQ(other->transform()->localScale(), Vector3(0.75f, 0.75f, 0.75f));
}

TEST_F(PatternTest, SplineMovementFollowsThePath) {
    GameObject* path = GameObject::Create("Path");
    auto* spline = path->AddComponent<VTGameplay::Spline>();
    GameObject* go = GameObject::Create("Rider");
    auto* m = Movement(go, Type::SPLINE, {}, {}, 1.0f);
    m->SetSpline(spline);
    m->SetOrientate(true);
    m->Play(nullptr);
    Frames(2);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(2.5f, 0, 0));
    EXPECT_EQ(go->transform()->forward(), Vector3(1, 0, 0)) << "faces along the spline";
    m->SetReversed(true);
    m->Play(nullptr);
    Frames(1);
    // Reversed travel starts at the far end, so a quarter of the way in it is at 1 - 0.25 = 0.75
    // of the path.
    EXPECT_EQ(go->transform()->localPosition(), spline->GetPoint(0.75f));
}

namespace {
// A pattern of DELAY movements on an object that is built inactive so every component exists
// before any of them is created, as in a loaded scene.
struct Sequence {
    GameObject* go;
    Pattern* pattern;
    std::vector<PatternMovement*> moves;
};
// Movements are added before the pattern and the object is activated last, so the offset and
// ping-pong flag are in place when the pattern starts.
Sequence MakeSequence(int count, float duration, float offset, bool pingpong) {
    Sequence s;
    s.go = GameObject::Create("Sequence");
    s.go->SetActive(false);
    for (int i = 0; i < count; ++i) {
        auto* m = s.go->AddComponent<PatternMovement>();
        m->SetDuration(duration);
        m->SetPlayAtStart(true);  // cleared: the pattern sequences its movements
        s.moves.push_back(m);
    }
    s.pattern = s.go->AddComponent<Pattern>();
    s.pattern->SetTimeOffset(offset);
    s.pattern->SetPingpong(pingpong);
    s.go->SetActive(true);
    return s;
}
}  // namespace

TEST_F(PatternTest, PatternStartOffsetSkipsWholeMovements) {
    // An offset of 1.5 s uses up the first 1 s movement and leaves 0.5 s for the second.
    Sequence s = MakeSequence(3, 1.0f, 1.5f, false);
    world.Step(0.0f);
    EXPECT_EQ(s.pattern->current(), 1);
    EXPECT_TRUE(s.moves[1]->active());
    EXPECT_FALSE(s.moves[0]->active());
    EXPECT_FLOAT_EQ(s.moves[1]->timer(), 0.5f) << "half-way through the second movement";
}

TEST_F(PatternTest, PatternCarriesLeftOverTimeExactly) {
    Sequence s = MakeSequence(3, 1.0f, 0.0f, false);
    // Each movement ends between two steps, first at 1.2 s with 0.2 s to spare. If that were
    // dropped, each would take four steps and the timer would stand at 0 after twelve, not at 0.6.
    for (int i = 0; i < 12; ++i) world.Step(0.3f);  // 3.6 s in all
    EXPECT_EQ(s.pattern->current(), 0) << "3 s of movements, wrapped once";
    EXPECT_NEAR(s.moves[0]->timer(), 0.6f, 1e-4f);
}

TEST_F(PatternTest, PingPongWalksBackDownTheList) {
    Sequence s = MakeSequence(3, 1.0f, 0.0f, true);
    std::vector<std::string> order;
    // Matches no index, so the first step is recorded as well.
    int last = -2;
    bool lastBack = false;
    for (int i = 0; i < 30; ++i) {  // 7.5 s: eight movements begun
        world.Step(0.25f);
        // The direction has to be compared too: at the top of the list the index stays 2 while the
        // walk turns round, and at the bottom it stays 0. The movements at both ends therefore
        // play twice in a row.
        if (s.pattern->current() != last || s.pattern->backwards() != lastBack) {
            last = s.pattern->current();
            lastBack = s.pattern->backwards();
            order.push_back(std::to_string(last) + (lastBack ? "b" : ""));
        }
    }
    EXPECT_EQ(order, std::vector<std::string>({"0", "1", "2", "2b", "1b", "0b", "0", "1"}));
}

TEST_F(PatternTest, PatternWithoutDurationLogsInsteadOfSpinning) {
    // Begins before the sequence is built, so a message logged on activation is caught too.
    engine::LogCapture log;
    Sequence s = MakeSequence(2, 0.0f, 0.0f, false);
    world.Step(0.1f);
    EXPECT_FALSE(s.moves[0]->active());
    EXPECT_FALSE(s.moves[1]->active());
    EXPECT_TRUE(log.Contains("Pattern on 'Sequence' needs a movement with a positive duration"));
}
