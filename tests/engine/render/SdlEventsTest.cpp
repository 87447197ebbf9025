// Platform events becoming input, pause and quit (events built by hand; no window needed).
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"

using namespace engine;

namespace {

// Keeps each pause callback in order instead of the latest state, so a doubled or missing
// notification shows up when the whole sequence is compared.
struct Recorder : Behaviour {
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

// The platform classes are used through static calls, so what one case leaves in them would reach
// the next; SetUp therefore resets both events and input. The 800 by 600 screen is what the
// expected pixel positions below are worked out from.
struct SdlEventsTest : ::testing::Test {
    World world;
    void SetUp() override {
        Screen::SetSize(800, 600);
        SdlEvents::Reset();
        Input::Reset();
    }
    // Input passed to SdlEvents::Handle is checked only after this step, so a test handles its
    // events first, steps once, then queries. Pause and quit are checked straight after Handle,
    // with no step between.
    void Frame() { world.Step(1.0f / 60.0f); }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // x and y are fractions of the window from its top left corner, as SDL reports touches, not
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlEventsTest, KeysBecomeInputForTheNextFrame) {
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_s, KeyCode::S},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_f, KeyCode::F},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_3, KeyCode::Alpha3},
        {SDLK_F5, KeyCode::F5},
        {SDLK_LEFT, KeyCode::LeftArrow},
    };
    // Each key goes through press, repeat and release in three frames. The release matters to the
    // table too: two SDL keys map to Escape, and the second needs it up to count as a new press.
    for (auto [sym, key] : keys) {
        SdlEvents::Handle(Key(SDL_KEYDOWN, sym));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << "SDL key " << sym;
        // Auto-repeat while held adds no new press.
        SdlEvents::Handle(Key(SDL_KEYDOWN, sym, 0, 1));
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        SdlEvents::Handle(Key(SDL_KEYUP, sym));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(key));
    }
    EXPECT_EQ(SdlEvents::MapKey(SDLK_F13), KeyCode::None);
}

TEST_F(SdlEventsTest, EscapeIsTheBackKey) {
    int backs = 0;
    // The handler holds a reference to the local counter while the event is static, so it must not
    // stay registered after this body returns.
    Input::backButtonPressed.Add(Delegate<>::FromFunctor(this, [&] { ++backs; }));
    SdlEvents::Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    Input::backButtonPressed.Remove(Delegate<>::FromFunctor(this, [] {}));
    EXPECT_EQ(backs, 1);
}

TEST_F(SdlEventsTest, MouseAndTouchesArriveInPixelsFromTheBottomLeft) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    SdlEvents::Handle(down);
    // SDL's mouse copy of a touch is left out: touches arrive as touches.
    SDL_Event copy = down;
    // The copy gets the right button so that, if it were let through, it would show as button 1
    // and not hide behind the real left press.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_RIGHT;
    SdlEvents::Handle(copy);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // Mouse rows are flipped as 600 - 1 - 20 = 579.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 579));

    SdlEvents::Handle(Finger(SDL_FINGERDOWN, 1234, 0.25f, 0.25f));
    SdlEvents::Handle(Finger(SDL_FINGERDOWN, 99, 0.5f, 1.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Fingers are numbered in the order they go down, not by SDL's id: 1234 becomes 0 and 99
    // becomes 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Touches scale and flip without the mouse's one-pixel step: 0.25 * 800 = 200 and (1 - 0.25) *
    // 600 = 450.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 0));
    SdlEvents::Handle(Finger(SDL_FINGERUP, 1234, 0.25f, 0.25f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A new finger takes the lowest free number again.
    SdlEvents::Handle(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));
    // Motion of a finger never seen going down is ignored.
    SdlEvents::Handle(Finger(SDL_FINGERMOTION, 777, 0.9f, 0.9f));
    Frame();
    // Finger 1 is still down and the new one makes two; the ended touch is gone after its one
    // frame.
    ASSERT_EQ(Input::touchCount(), 2);
    bool zeroBack = false;
    // Searches by number and phase, so the test does not depend on the order of the touches.
    for (const Touch& t : Input::touches()) zeroBack = zeroBack || (t.fingerId == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(zeroBack);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "h\xC3\xA9");
    SdlEvents::Handle(text);
    Frame();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
}

TEST_F(SdlEventsTest, FocusLossAndMinimisingPauseUntilBothAreOver) {
    auto* rec = GameObject::Create("Recorder")->AddComponent<Recorder>();
    SdlEvents::Handle(Key(SDL_KEYDOWN, SDLK_w));
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));

    SdlEvents::Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "a key held when focus went is let go";
    // A second reason to pause while already paused sends no further callback, and regaining focus
    // removes only the first reason. Hence one true and one false in the recorder.
    SdlEvents::Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    SdlEvents::Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(Application::isPaused()) << "still minimised";
    SdlEvents::Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(rec->pauses, (std::vector<bool>{true, false}));

    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    SdlEvents::Handle(bg);
    EXPECT_TRUE(Application::isPaused());
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    SdlEvents::Handle(bg);
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(SdlEventsTest, ClosingTheWindowQuits) {
    auto* rec = GameObject::Create("Recorder")->AddComponent<Recorder>();
    // Closing the window notifies behaviours within Handle itself. The SDL_QUIT handled afterwards
    // must leave the count at 1.
    SdlEvents::Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(rec->quits, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SdlEvents::Handle(quit);
    EXPECT_EQ(rec->quits, 1) << "quit is announced once";
}

}  // namespace
