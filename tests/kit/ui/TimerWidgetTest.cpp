/*
 * Drives a timer widget through its public calls and checks the time it keeps, the text it shows
 * and the callbacks it runs. Apart from the pure formatting test, each test builds its own world,
 * starts the timer and moves time on only by stepping that world. The steps are a quarter of a
 * second, which a float holds exactly, so times such as 8.75 can be compared without rounding
 * trouble. Actions come from code in one test and from scene text in another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "kit/ui/TimerWidget.h"

using VTUserInterface::TimerWidget;
using Format = TimerWidget::Format;

// Fractions are dropped, not rounded: 125.7 becomes 125 s, which is 2 x 60 + 5 and so "02:05", and
// 59.99 stays at "00:59". Minutes never roll over into hours, so 3600 s is "60:00" and 6000 s
// needs three digits. The plus-one format adds its second after the fraction is gone, so 0.2 gives
// "1".
TEST(TimerWidgetTest, FormatsWholeSeconds) {
    struct Case {
        float seconds;
        Format format;
        const char* text;
    } cases[] = {
        {125.7f, Format::MINUTES_SECONDS, "02:05"},
        {3600.0f, Format::MINUTES_SECONDS, "60:00"},
        {0.0f, Format::MINUTES_SECONDS, "00:00"},
        {59.99f, Format::MINUTES_SECONDS, "00:59"},
        {5.9f, Format::SECONDS, "5"},
        {5.9f, Format::SECONDS_PLUS_1, "6"},
        {0.2f, Format::SECONDS_PLUS_1, "1"},
        {6000.0f, Format::MINUTES_SECONDS, "100:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimerWidget::FormatTime(c.seconds, c.format), c.text)
            << c.seconds << " s, format " << static_cast<int>(c.format);
}

TEST(TimerWidgetTest, CountdownFiresActionsAsTheWholeSecondsDropAndFinishesOnce) {
    engine::World world;
    // The shipped template, showing seconds plus one as a countdown does.
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Widgets/TimerWidget"));
    auto* timer = go->GetComponent<TimerWidget>();
    ASSERT_NE(timer, nullptr);
    timer->SetDisplayFormat(Format::SECONDS_PLUS_1);
    std::vector<std::pair<int, float>> fired;  // ActionTime, time left
    // Added in the wrong order: the widget keeps the latest second first.
    timer->AddTimeAction(5, [&] { fired.push_back({TimerWidget::ActionTime(), timer->GetTime()}); });
    // The later second is added last but must fire first, which is what proves the sorting.
    timer->AddTimeAction(8, [&] { fired.push_back({TimerWidget::ActionTime(), timer->GetTime()}); });
    int finished = 0;
    timer->StartCountDown(10.0f, [&] { ++finished; });

    auto* text = go->transform()->Find("Time")->gameObject()->GetComponent<engine::Text>();
    // One step leaves 9.75 s: 9 whole seconds, plus one, shows the full 10 at the start of the
    // countdown.
    world.Step(0.25f);
    EXPECT_EQ(text->text(), "10") << "9.75 s left";
    // These 60 steps are 15 s, well past the 9.75 s left, so an action or a finish callback that
    // fired again after the end would be counted.
    for (int i = 0; i < 60; ++i) world.Step(0.25f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].first, 8);
    // At 9.0 s there are still 9 whole seconds, so the next step, to 8.75, is the first that has
    // 8.
    EXPECT_FLOAT_EQ(fired[0].second, 8.75f) << "the first frame with 8 whole seconds left";
    EXPECT_EQ(fired[1].first, 5);
    EXPECT_FLOAT_EQ(fired[1].second, 5.75f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->GetTime(), 0.0f);
    // The plus-one format still adds its second at zero, so a finished countdown reads "1" here.
    EXPECT_EQ(text->text(), "1");
}

// Frames are at most a quarter second here: the engine caps longer frame times.
static void Advance(engine::World& world, float seconds) {
    // Adding a half before the cast rounds to the nearest step, so a product just under a whole
    // number does not lose a frame. For 3.5 s it gives 14.5, cut to 14 steps.
    for (int i = 0; i < static_cast<int>(seconds * 4.0f + 0.5f); ++i) world.Step(0.25f);
}

TEST(TimerWidgetTest, CountsUpPausesAddsTimeAndResets) {
    engine::World world;
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<TimerWidget>();
    Advance(world, 0.5f);
    EXPECT_EQ(timer->GetTime(), 0.0f) << "idle until started";
    timer->StartTimer();
    Advance(world, 0.5f);
    Advance(world, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 1.0f);
    timer->PauseTimer();
    Advance(world, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 1.0f);
    // Added while paused, and it must be kept on resuming: 1 + 60 + the 0.5 s that follows makes
    // 61.5.
    timer->AddTime(60.0f);
    timer->ResumeTimer();
    Advance(world, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 61.5f);
    timer->Reset();
    EXPECT_EQ(timer->GetTime(), 0.0f) << "counting up starts again from 0";

    timer->StartCountDown(30.0f);
    Advance(world, 1.0f);
    // The countdown stands at 29 s here. Reset goes back to the length given at the start and
    // leaves the timer running.
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 30.0f) << "a countdown starts again from its full length";
    EXPECT_TRUE(timer->IsRunning());
}

TEST(TimerWidgetTest, ACallbackThatRestartsTheCountdownIsWhatShows) {
    engine::World world;
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<TimerWidget>();
    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    timer->SetDisplay(text);
    int rounds = 0;
    // The function captures itself by reference to pass itself on, so the variable has to outlive
    // each countdown that may call it. The counter ends the chain: the first finish makes it 1 and
    // restarts, the second makes it 2 and does not.
    std::function<void()> again = [&] {
        if (++rounds < 2) timer->StartCountDown(3.0f, again);
    };
    timer->StartCountDown(1.0f, again);
    // Exactly four steps, so the check comes right after the frame in which the first countdown
    // ended. The display must already show the new 3 s and not the old zero.
    Advance(world, 1.0f);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(text->text(), "00:03");
    Advance(world, 3.5f);
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(timer->IsRunning());
}

TEST(TimerWidgetTest, AuthoredActionsFromASceneFileFireAtTheirSeconds) {
    engine::World world;
    // A countdown clock whose scene pauses it when 3 whole seconds are left.
    const char* scene = R"({"objects": [
        {"id": "clock", "name": "Clock", "components": [
            {"id": "timer", "type": "VTUserInterface::TimerWidget", "fields": {
                "m_displayFormat": 1,
                "m_timeActions": [
                    {"time": 3, "action": {"calls": [{"target": {"ref": "timer"}, "method": "PauseTimer",
                                                      "argument": null}]}}]}}]}]})";
    // Capturing starts before the load, so an error logged while the scene is read would be
    // counted.
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneLoader::LoadText(scene, "clock", world.activeScene()));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    auto* timer = world.FindObjectOfType<TimerWidget>();
    ASSERT_NE(timer, nullptr);
    timer->StartCountDown(6.0f);
    // Without the pause, 20 steps would bring the clock down to 1 s. The action stops it after 9
    // of them, at 6 - 2.25 = 3.75 s.
    Advance(world, 5.0f);
    EXPECT_FALSE(timer->IsRunning()) << "paused by the authored action";
    EXPECT_EQ(TimerWidget::ActionTime(), 3);
    EXPECT_FLOAT_EQ(timer->GetTime(), 3.75f) << "in the first frame with 3 whole seconds left";
}
