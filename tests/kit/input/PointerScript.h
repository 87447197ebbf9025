#pragma once
// Test driving through the platform layer: pointer and finger events go onto the platform's event
// queue and reach the game through the same pump, translation and Input queue as a player's.
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/SyntheticEvents.h"
#include "engine/platform/Window.h"

namespace testsupport {

struct PointerScript {
    engine::World& world;
    float dt = 1.0f / 60.0f;

    // A fresh screen size and no input left from earlier tests.
    void Begin(int width, int height) {
        engine::Screen::SetSize(width, height);
        engine::Window::PumpEvents();
        engine::SdlEvents::Reset();
        engine::Input::Reset();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    void MouseDown(engine::Vector2 p) { engine::SyntheticEvents::MouseButton(p, true); }
    void MouseMove(engine::Vector2 p) { engine::SyntheticEvents::MouseMove(p); }
    void MouseUp(engine::Vector2 p) { engine::SyntheticEvents::MouseButton(p, false); }
    void FingerDown(engine::Vector2 p, long id = 7) {
        engine::SyntheticEvents::Touch(id, engine::SyntheticEvents::Finger::Down, p);
    }
    void FingerMove(engine::Vector2 p, long id = 7) {
        engine::SyntheticEvents::Touch(id, engine::SyntheticEvents::Finger::Move, p);
    }
    void FingerUp(engine::Vector2 p, long id = 7) {
        engine::SyntheticEvents::Touch(id, engine::SyntheticEvents::Finger::Up, p);
    }
    // Pointer 0 pressed at `from`, moved to `to` in `frames` steps, released there (mouse or finger).
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames, bool finger) {
        finger ? FingerDown(from) : MouseDown(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            engine::Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            finger ? FingerMove(p) : MouseMove(p);
            Frame();
        }
        finger ? FingerUp(to) : MouseUp(to);
        Frame();
    }
};

}  // namespace testsupport
