// Timelines: tracks of clips, activations and signals on scaled game time; start, pause and stop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Stands in for gameplay code that a signal track calls. Registering `Ping` by name in Reflect is
// what lets a track's "function": "Ping" reach this method; counting the calls shows repeats that
// keeping only the last argument would hide.
struct SignalCounter : Behaviour {
    int calls = 0;
    int lastArg = 0;
    void Ping(int arg) {
        ++calls;
        lastArg = arg;
    }
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Action("Ping", &SignalCounter::Ping);
    }
};
ENGINE_REGISTER_COMPONENT(SignalCounter)

std::shared_ptr<TimelineAsset> Sample(const char* wrap = "hold") {
    // The wrap mode is spliced into the JSON, so one timeline serves every ending. The clip starts
    // at 1 and is 2 long, so x runs from 0 to 10 between times 1 and 3; the flag is on from 2 to 3
    // and the signal falls at 3.5, between the last track and the end at 4.
    return TimelineAsset::FromJson(nlohmann::json::parse(std::string(R"({
        "duration": 4, "wrapMode": ")") + wrap + R"(", "tracks": [
          {"type": "animation", "start": 1, "clip": {"length": 2, "curves": [
             {"path": "Mover", "property": "localPosition.x", "keys": [[0, 0], [2, 10]]}]}},
          {"type": "activation", "path": "Flag", "start": 2, "end": 3},
          {"type": "signal", "time": 3.5, "function": "Ping", "arg": 7}]})"),
                                   "sample");
}

// Members initialise in declaration order, so `world` is constructed before the objects are
// created and is destroyed after the other members. The pointers are plain and the fixture deletes
// none of them.
struct DirectorTest : ::testing::Test {
    World world;
    GameObject* root = GameObject::Create("Root");
    GameObject* mover = GameObject::Create("Mover");
    GameObject* flag = GameObject::Create("Flag");
    SignalCounter* counter = nullptr;
    PlayableDirector* director = nullptr;
    void SetUp() override {
        mover->transform()->SetParent(root->transform(), false);
        // The rest position of -3 lies outside the clip's 0 to 10, so a test can tell an untouched
        // object from one posed at the first key. The flag starts inactive for the same reason.
        mover->transform()->SetLocalPosition({-3, 0, 0});
        flag->transform()->SetParent(root->transform(), false);
        flag->SetActive(false);
        counter = root->AddComponent<SignalCounter>();
        director = root->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(Sample());
    }
    void Seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest whole number of 0.1 s steps, so a
        // product that lands just under an integer does not lose a step.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) world.Step(0.1f);
    }
    float x() const { return mover->transform()->localPosition().x; }
};

TEST_F(DirectorTest, TracksPlayOnTheTimeLineAndSignalsFireOnce) {
    Seconds(1);
    EXPECT_FLOAT_EQ(x(), -3) << "nothing moves before Play";
    director->Play();
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Playing);
    EXPECT_FLOAT_EQ(x(), -3) << "before its start a track leaves the rest pose";
    // Timeline time 2 is clip time 1, halfway between the keys, hence 5; the flag's span has just
    // begun.
    Seconds(2);
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_TRUE(flag->activeSelf());
    Seconds(1);
    EXPECT_NEAR(x(), 10, 1e-3f) << "the clip's last pose holds";
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_EQ(counter->calls, 0);
    Seconds(1);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->lastArg, 7);
    Seconds(3);
    EXPECT_EQ(counter->calls, 1) << "held at the end, the signal is not repeated";
    EXPECT_DOUBLE_EQ(director->time(), 4.0);
}

TEST_F(DirectorTest, ScaledTimeFreezesItAndStopRewindsToTheRestPose) {
    director->Play();
    Seconds(2);
    Time::SetTimeScale(0.0f);
    Seconds(3);
    EXPECT_NEAR(director->time(), 2.0, 1e-4) << "a zero time scale freezes the timeline";
    // Two seconds at half speed add one, taking the time from 2 to 3.
    Time::SetTimeScale(0.5f);
    Seconds(2);
    EXPECT_NEAR(director->time(), 3.0, 1e-4);
    // The scale goes back to 1 before the pause, so time standing still can only be the work of
    // Pause.
    Time::SetTimeScale(1.0f);
    director->Pause();
    Seconds(1);
    EXPECT_NEAR(director->time(), 3.0, 1e-4);
    director->Stop();
    EXPECT_FLOAT_EQ(x(), -3);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped);
    director->Play();
    EXPECT_NEAR(director->time(), 0.0, 1e-6) << "a stopped timeline starts over";
}

TEST_F(DirectorTest, LoopingAndEndingTimelines) {
    director->SetPlayableAsset(Sample("loop"));
    director->Play();
    // Nine seconds over a length of 4 make two laps and leave 1. The signal is passed at 3.5 and
    // again at 7.5, hence two calls.
    Seconds(9);  // two laps and a bit
    EXPECT_EQ(counter->calls, 2);
    EXPECT_NEAR(director->time(), 1.0, 1e-3);
    director->Stop();
    director->SetPlayableAsset(Sample("none"));
    director->Play();
    Seconds(5);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped) << "a timeline without wrap ends";
    EXPECT_FLOAT_EQ(x(), -3);
}

TEST(TimelineAssetTest, LoadsFromAssetsAndReportsBadFiles) {
    LogCapture log;
    auto promo = TimelineAsset::Load("Timelines/Demo/Promo");
    EXPECT_FLOAT_EQ(promo->duration(), 9.0f);
    EXPECT_EQ(promo->animationTracks().size(), 2u);
    ASSERT_EQ(promo->signals().size(), 1u);
    EXPECT_EQ(promo->signals()[0].functionName, "TriggerCompleteEvent");
    EXPECT_EQ(log.Count(LogType::Error), 0);

    auto missing = TimelineAsset::Load("Timelines/NoSuchTimeline");
    // A failed load still gives an object that can be read, with a duration of 0, rather than
    // null.
    EXPECT_FLOAT_EQ(missing->duration(), 0.0f);
    auto bad = TimelineAsset::FromJson(nlohmann::json::parse(R"({"tracks": [{"type": "wobble"},
        {"type": "signal", "time": 1, "function": "Ping"}]})"),
                                       "bad");
    EXPECT_EQ(bad->signals().size(), 1u) << "the good entries are kept";
    // The capture has been open since the top of the test, so the two errors cover the missing
    // file as well as the bad track list.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains("wobble"));
}

}  // namespace
