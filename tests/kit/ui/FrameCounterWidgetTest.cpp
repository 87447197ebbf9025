/*
 * Drives the frame counter widget with a hand-moved millisecond clock and checks the text it shows
 * after each world step. The clock and the step move by the same amount, except for one frame in
 * which both stand still.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "kit/ui/FrameCounterWidget.h"

using VTUserInterface::FrameCounterWidget;

TEST(FrameCounterWidgetTest, ShowsTheMeanOfTheLastThirtyFrames) {
    engine::World world;
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Widgets/FrameCounter"));
    auto* counter = go->GetComponent<FrameCounterWidget>();
    auto* text = go->GetComponent<engine::Text>();
    ASSERT_TRUE(counter && text);
    int64_t now = 1'700'000'000'000;
    counter->SetClock([&] { return now; });

    now += 16;
    world.Step(0.016f);
    EXPECT_EQ(text->text(), "FPS: 62.5");
    now += 20;
    world.Step(0.02f);
    // The rates are averaged, not the frame times: 1000/16 = 62.5 and 1000/20 = 50 give 56.25.
    EXPECT_EQ(text->text(), "FPS: 56.25") << "mean of 62.5 and 50";
    now += 30;
    world.Step(0.03f);
    EXPECT_EQ(text->text(), "FPS: 48.61") << "two decimals at most";

    // Two frames inside one millisecond: infinite until that sample leaves the 30-frame window.
    world.Step(0.0f);
    const std::string infinite = "FPS: " + engine::ToString(std::numeric_limits<float>::infinity(), "#.##");
    EXPECT_EQ(text->text(), infinite);
    // The infinite sample plus these 29 fill the window of 30 exactly. One more frame pushes it
    // out and leaves thirty samples of 1000/25 = 40.
    for (int i = 0; i < 29; ++i) {
        now += 25;
        world.Step(0.025f);
    }
    EXPECT_EQ(text->text(), infinite) << "still in the window";
    EXPECT_EQ(counter->samples().size(), FrameCounterWidget::SAMPLES);
    now += 25;
    world.Step(0.025f);
    EXPECT_EQ(text->text(), "FPS: 40");
}
