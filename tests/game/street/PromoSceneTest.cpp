// The staged promotional layer, in the shipped demo scene and in small scenes built here: a held
// finger (through the platform's event pump) runs the content, a release ramps it to a stop.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UI.h"
#include "engine/ui/VideoPlayer.h"
#include "game/street/CPIAnimationPlayer.h"
#include "game/street/CPICompletedEvent.h"
#include "kit/input/PointerScript.h"
#include "kit/input/TouchArea.h"

using namespace engine;

namespace {

// Loads the DemoPromo scene for each test, plays it frame by frame through the scripted pointer
// and reads back what a touch did to the animators, the timeline, the video and the time scale.
// SmallStageTest further down loads no scene and builds its own stage, so that a run with a
// timeline can be set against one without. Time scale and the touch area's pressed flag are static
// and not part of the fixture's world, so both fixtures set them before a test and put the time
// scale back after it.
struct PromoSceneTest : ::testing::Test {
    World world;
    testsupport::PointerScript pointer{world};
    void SetUp() override {
        pointer.Begin(1280, 720);
        // Static, so a finger still down at the end of an earlier test would otherwise count as
        // held here.
        VTGameplay::TouchArea::s_pressed = false;
        Time::SetTimeScale(1.0f);
        ASSERT_TRUE(SceneManager::LoadScene("DemoPromo"));
        pointer.Frame();
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }
    // Under the canvas by path, so inactive objects are found too.
    GameObject* Find(const std::string& name) const {
        // The scene-wide lookup goes first; the fallback gives null when there is no Canvas or
        // nothing at that path, so callers check the result.
        if (GameObject* go = GameObject::Find(name)) return go;
        GameObject* canvas = GameObject::Find("Canvas");
        Transform* t = canvas ? canvas->transform()->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(const std::string& name) const {
        GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Vector2 CentreOf(const std::string& name) const {
        // The result is used unchecked: the name must belong to an object that has a
        // RectTransform.
        RectTransform* rt = Get<RectTransform>(name);
        return RectTransformUtility::LocalPointToScreenPoint(rt, rt->rect().center());
    }
};

TEST_F(PromoSceneTest, FrozenUntilHeldRampsUpAndDownAndCompletes) {
    auto* player = Get<CPIAnimationPlayer>("Player");
    ASSERT_NE(player, nullptr);
    // The sizes are asserted, not just expected, because the first element of each list is
    // dereferenced next.
    ASSERT_EQ(player->animators().size(), 3u);
    ASSERT_EQ(player->directors().size(), 1u);
    ASSERT_EQ(player->videos().size(), 1u);
    Animator* prop = player->animators()[0].get();
    PlayableDirector* director = player->directors()[0].get();
    VideoPlayer* video = player->videos()[0].get();
    GameObject* hint = Find("Hint");
    GameObject* panel = Find("LevelComplete");
    ASSERT_TRUE(hint && panel);

    // Thirty frames without a finger are as long as the half-second ramp, so one that started by
    // itself would show in the speed.
    pointer.Frame(30);
    EXPECT_FLOAT_EQ(prop->speed(), 0.0f) << "frozen on creation";
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Stopped);
    EXPECT_TRUE(video->isPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->activeSelf());

    pointer.FingerDown({300, 300});
    pointer.Frame();
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Playing) << "the first touch starts the timeline";
    EXPECT_TRUE(video->isPlaying());
    pointer.Frame(15);  // a quarter second into the half-second ramp
    // Sixteen frames after the press a straight ramp stands near 16 / 30 = 0.53; the bounds leave
    // several frames of slack on both sides.
    EXPECT_GT(prop->speed(), 0.3f);
    EXPECT_LT(prop->speed(), 0.7f);
    pointer.Frame(30);
    EXPECT_FLOAT_EQ(prop->speed(), 1.0f);
    // Kept before the release, to prove later that the paused video did not advance.
    int frame = video->frame();
    Image* screen = Get<Image>("Screen");
    EXPECT_GT(frame, 0);
    EXPECT_EQ(screen->sprite(), video->texture()) << "the frame shown on the screen image";

    pointer.FingerUp({300, 300});
    pointer.Frame();
    EXPECT_TRUE(video->isPaused());
    // The timeline still moves while the time scale falls. Going from 1 to 0 over 0.5 s covers
    // about 0.5 x 0.5 = 0.25 s of it, which is why the tolerance below is 0.3.
    double frozenAt = director->time();
    pointer.Frame(40);
    // Reaching exactly 0 needs a ramp that runs on unscaled time: one slowed by the very scale it
    // lowers would only creep towards 0.
    EXPECT_FLOAT_EQ(prop->speed(), 0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the release ramps the time scale to a stop";
    EXPECT_NEAR(director->time(), frozenAt, 0.3) << "the timeline slows to a stop";
    double stopped = director->time();
    pointer.Frame(30);
    EXPECT_DOUBLE_EQ(director->time(), stopped);
    EXPECT_EQ(video->frame(), frame) << "paused";

    // Hold until the timeline's signal completes the staged level.
    pointer.FingerDown({300, 300});
    // At most 900 frames, 15 s, and it stops on the frame the panel shows; the assert after it
    // tells completion from a timeout.
    for (int i = 0; i < 60 * 15 && !panel->activeSelf(); ++i) pointer.Frame();
    ASSERT_TRUE(panel->activeSelf()) << "the timeline's end raises the completion";
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(player->enabled());
    pointer.FingerUp({300, 300});
    // Longer than the half-second ramp, so a ramp wrongly started by this release would have
    // reached 0 by now.
    pointer.Frame(40);
    EXPECT_FLOAT_EQ(prop->speed(), 1.0f) << "a release after completion changes nothing";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hint->activeSelf()) << "the hint stays hidden";
    pointer.FingerDown({300, 300});
    pointer.Frame(40);
    EXPECT_TRUE(video->isPlaying()) << "nor does a press: everything stays as it was at completion";
    EXPECT_FLOAT_EQ(prop->speed(), 1.0f);
    EXPECT_FALSE(hint->activeSelf());
    pointer.FingerUp({300, 300});
    pointer.Frame();

    // Continue reloads the scene: frozen again, with a fresh panel hidden.
    Vector2 cont = CentreOf("ContinueButton");
    pointer.MouseDown(cont);
    pointer.Frame();
    pointer.MouseUp(cont);
    pointer.Frame(3);
    // Looked up again because the reload builds new objects; the old pointers are from here on
    // only compared, not followed.
    GameObject* newPanel = Find("LevelComplete");
    ASSERT_NE(newPanel, nullptr);
    EXPECT_NE(newPanel, panel);
    EXPECT_FALSE(newPanel->activeSelf());
    auto* fresh = Get<CPIAnimationPlayer>("Player");
    ASSERT_NE(fresh, player);
    EXPECT_TRUE(fresh->enabled());
    EXPECT_FALSE(fresh->playing());
    EXPECT_TRUE(Find("Hint")->activeSelf());
}

TEST_F(PromoSceneTest, RampsAreNeverCancelledTheLaterEndingOneDecides) {
    auto* player = Get<CPIAnimationPlayer>("Player");
    Animator* prop = player->animators()[0].get();
    pointer.FingerDown({300, 300});
    pointer.Frame(45);
    ASSERT_FLOAT_EQ(prop->speed(), 1.0f);
    // A release, then a press 0.1 s later: both ramps run on the same value, the press ends last.
    pointer.FingerUp({300, 300});
    // Counted from the release, the ramp down ends at frame 30, while the ramp up starts at frame
    // 6 and ends at about 36. At frame 9 they stand near 0.7 and 0.1, so a bound of 0.2 tells
    // which one was written last.
    pointer.Frame(6);
    pointer.FingerDown({300, 300});
    pointer.Frame(3);
    // Both ramps write every frame; the one started later writes last, so the value follows it
    // (0.1 s into the 0.5 s ramp up) rather than the ramp down (0.8 of the way back up there).
    EXPECT_LT(prop->speed(), 0.2f);
    EXPECT_LT(Time::timeScale(), 0.2f);
    // Frame 33: the ramp down is over and the ramp up is near 27 / 30 = 0.9. Ten frames later both
    // are done.
    pointer.Frame(24);
    EXPECT_LT(prop->speed(), 1.0f) << "the ramp down has ended; the ramp up is still running";
    pointer.Frame(10);
    EXPECT_FLOAT_EQ(prop->speed(), 1.0f) << "the later-ending ramp decides";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// An empty world with the pointer running; the test itself creates the canvas, the touch area and
// the animated objects.
struct SmallStageTest : ::testing::Test {
    World world;
    testsupport::PointerScript pointer{world};
    void SetUp() override {
        pointer.Begin(800, 600);
        VTGameplay::TouchArea::s_pressed = false;
        Time::SetTimeScale(1.0f);
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }
};

TEST_F(SmallStageTest, OnlyStartedTimelinesTouchTheTimeScale) {
    Canvas* canvas = UI::CreateCanvas("Touch", 0);
    RectTransform* r = UI::CreateRect("Area", canvas->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    r->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    // The touch area serves both passes of the loop; only the root and the host are made anew.
    r->gameObject()->AddComponent<VTGameplay::TouchArea>();

    for (bool withTimeline : {false, true}) {
        GameObject* root = GameObject::Create("Root");
        Animator* animator = root->AddComponent<Animator>();
        VideoPlayer* video = root->AddComponent<VideoPlayer>();
        video->SetClip(VideoClip::FromFrames(
            {Sprite::Create(1, 1, {255, 0, 0, 255}, "r"), Sprite::Create(1, 1, {0, 255, 0, 255}, "g")}, 10, true));
        PlayableDirector* director = nullptr;
        if (withTimeline) {
            director = root->AddComponent<PlayableDirector>();
            auto t = std::make_shared<TimelineAsset>();
            // Far longer than the frames played below, so the timeline cannot end by itself during
            // the pass.
            t->SetDuration(100);
            director->SetPlayableAsset(t);
        }
        // Started by hand first, so that finding it paused later shows the player's doing.
        video->Play();
        GameObject* host = GameObject::Create("Host");
        // Inactive while it is set up: the player must have its objects and stop time before
        // activation runs its first Stop.
        host->SetActive(false);
        auto* player = host->AddComponent<CPIAnimationPlayer>();
        player->SetGameObjects({root});
        player->SetPlayStopTime(0.2f);
        // Neither 0 nor 1, the values the player writes, so any write to the time scale shows.
        Time::SetTimeScale(0.7f);
        host->SetActive(true);
        // Creation is a Stop before any Play: frozen and paused, and the time scale set to 1.
        EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
        EXPECT_TRUE(video->isPaused());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        Time::SetTimeScale(0.7f);
        player->Stop(0.0f);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f) << "a Stop before any Play leaves the time scale alone";

        // Each wait of 20 frames outlasts the 0.2 s ramp, about 12 frames. The scale is checked
        // after the second press because by then the release between has taken a started timeline
        // down to 0.
        pointer.FingerDown({400, 300});
        pointer.Frame(20);
        pointer.FingerUp({400, 300});
        pointer.Frame(20);
        pointer.FingerDown({400, 300});
        pointer.Frame(20);
        if (withTimeline) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the second press ramps the frozen timeline back";
            EXPECT_EQ(director->state(), PlayableDirector::PlayState::Playing);
        } else {
            EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f) << "no timeline: the time scale is never changed";
        }
        EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
        pointer.FingerUp({400, 300});
        pointer.Frame(20);
        EXPECT_FLOAT_EQ(Time::timeScale(), withTimeline ? 0.0f : 0.7f);
        Object::Destroy(host);
        Object::Destroy(root);
        // A frame for the destroyed objects to go, so that the old player does not answer the next
        // pass's touches.
        pointer.Frame();
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
