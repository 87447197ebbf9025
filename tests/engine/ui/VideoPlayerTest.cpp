// Frame-sequence video: loading from assets, play, pause, stop, looping and the frame shown.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/VideoPlayer.h"

using namespace engine;

namespace {

std::shared_ptr<VideoClip> Solid(int frames, float fps, bool loop) {
    std::vector<std::shared_ptr<Sprite>> s;
    // Every frame is its own sprite, which lets tests compare sprites to see which frame is shown.
    // The red value fits a byte up to frame 12 (240) and wraps beyond that.
    for (int i = 0; i < frames; ++i)
        s.push_back(Sprite::Create(1, 1, {static_cast<uint8_t>(i * 20), 0, 0, 255}, "frame" + std::to_string(i)));
    return VideoClip::FromFrames(s, fps, loop, "solid");
}

TEST(VideoPlayerTest, TheShippedClipLoadsItsFrames) {
    // The capture has to exist before the first load, since the error counts below cover both
    // loads.
    LogCapture log;
    auto clip = VideoClip::Load("Videos/Demo/PromoLoop");
    EXPECT_EQ(clip->frameCount(), 12);
    EXPECT_FLOAT_EQ(clip->frameRate(), 12.0f);
    EXPECT_TRUE(clip->isLooping());
    // A fatal check, because the next line dereferences the frame.
    ASSERT_NE(clip->frame(0), nullptr);
    EXPECT_EQ(clip->frame(0)->width(), 160);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    auto missing = VideoClip::Load("Videos/Demo/NoSuchVideo");
    // A failed load still gives a usable clip object with no frames, and reports one error that
    // names the path.
    EXPECT_EQ(missing->frameCount(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("NoSuchVideo"));
}

TEST(VideoPlayerTest, PlaysPausesStopsAndLoopsOnTheImage) {
    World world;
    GameObject* go = UI::CreateObject("Screen");
    Image* image = go->AddComponent<Image>();
    auto* player = go->AddComponent<VideoPlayer>();
    player->SetClip(Solid(4, 10.0f, true));  // 0.1 s a frame
    EXPECT_EQ(image->sprite(), player->texture()) << "the first frame shows before playing";
    EXPECT_FALSE(player->isPlaying());

    player->Play();
    for (int i = 0; i < 5; ++i) world.Step(0.05f);  // 0.25 s
    // At ten frames a second, 0.25 s is 2.5 frames, so the player is halfway through frame 2 and
    // small rounding errors in the steps cannot change the result.
    EXPECT_EQ(player->frame(), 2);
    EXPECT_EQ(image->sprite(), player->texture());
    player->Pause();
    for (int i = 0; i < 5; ++i) world.Step(0.05f);
    EXPECT_EQ(player->frame(), 2) << "held while paused";
    EXPECT_TRUE(player->isPaused());
    player->Play();
    for (int i = 0; i < 4; ++i) world.Step(0.05f);  // 0.45 s: past the end of 0.4 s, looped
    // The paused steps do not count: 0.25 + 0.2 = 0.45 s, which wraps to 0.05 s, inside frame 0.
    EXPECT_EQ(player->frame(), 0);

    // Real time by default: a frozen game does not freeze the video.
    Time::SetTimeScale(0.0f);
    // Adds 0.1 s to the remaining 0.05 s, giving 0.15 s, the middle of frame 1.
    world.Step(0.1f);
    EXPECT_EQ(player->frame(), 1);
    // The time scale is set through a static call, so it is put back before the rest of the test
    // runs.
    Time::SetTimeScale(1.0f);

    player->Stop();
    EXPECT_EQ(player->frame(), 0);
    EXPECT_FALSE(player->isPlaying());

    int ends = 0;
    // Added only now, so the earlier loop is not counted and the total covers just the run below.
    player->loopPointReached.Add(Delegate<VideoPlayer*>::FromFunctor(&ends, [&](VideoPlayer*) { ++ends; }));
    player->SetLooping(false);
    player->Play();
    // A full second against a 0.4 s clip: the steps after the end must neither raise the event
    // again nor move off the last frame.
    for (int i = 0; i < 20; ++i) world.Step(0.05f);
    EXPECT_EQ(player->frame(), 3) << "a clip that does not loop holds its last frame";
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
}

}  // namespace
