// Pointer 0 through the platform's event queue: the mouse and the first finger alike, in pixels
// from the bottom left.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/SyntheticEvents.h"
#include "engine/platform/Window.h"

using namespace engine;

// The tolerance is a thousandth of a pixel, so rounding in a coordinate conversion cannot fail a
// check.
static bool Near(Vector2 a, Vector2 b) { return (a - b).magnitude() < 1e-3f; }

TEST(PointerTest, MouseAndFirstFingerAreBothPointerZero) {
    World world;
    Screen::SetSize(800, 600);
    // Events already queued are pumped before the two resets, so leftovers cannot pass for the
    // presses below.
    Window::PumpEvents();
    SdlEvents::Reset();
    Input::Reset();
    auto frame = [&] { world.Step(1.0f / 60.0f); };

    SyntheticEvents::MouseButton({10, 20}, true);
    frame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetPointer(0));
    EXPECT_TRUE(Near(Input::pointerPosition(0), Vector2(10, 20)));
    SyntheticEvents::MouseButton({30, 40}, false);
    frame();
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_FALSE(Input::GetPointer(0));

    // Device finger ids are arbitrary; the first finger down is pointer 0, the next pointer 1.
    SyntheticEvents::Touch(9001, SyntheticEvents::Finger::Down, {200, 450});
    // The second id is smaller than the first, so numbering by sorted id instead of by arrival
    // would swap the two pointers.
    SyntheticEvents::Touch(42, SyntheticEvents::Finger::Down, {700, 100});
    frame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetPointerDown(1));
    EXPECT_TRUE(Near(Input::pointerPosition(0), Vector2(200, 450)));
    EXPECT_TRUE(Near(Input::pointerPosition(1), Vector2(700, 100)));
    SyntheticEvents::Touch(9001, SyntheticEvents::Finger::Move, {260, 400});
    frame();
    // A press is reported as down for a single frame; after that only the held state remains.
    EXPECT_FALSE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetPointer(0));
    EXPECT_TRUE(Near(Input::pointerPosition(0), Vector2(260, 400)));
    SyntheticEvents::Touch(9001, SyntheticEvents::Finger::Up, {260, 400});
    frame();
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_TRUE(Input::GetPointer(1)) << "the other finger stays down";
    // The lift was reported in the frame before; one more frame has to leave the pointer neither
    // held nor moved.
    frame();
    EXPECT_FALSE(Input::GetPointer(0));
    EXPECT_TRUE(Near(Input::pointerPosition(0), Vector2(260, 400))) << "a lifted pointer keeps its last position";
    // The last finger is lifted and a frame run, so no held pointer is left for later tests.
    SyntheticEvents::Touch(42, SyntheticEvents::Finger::Up, {700, 100});
    frame();
}
