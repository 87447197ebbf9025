/*
 * Gives each UI test a fresh world, an 800 by 600 screen and one canvas whose rectangle is the
 * usual parent for test elements. The world is a member, so it already exists when SetUp creates
 * the canvas. Screen size and input state are set through static calls, so SetUp puts them back to
 * known values whatever an earlier test did.
 */
#pragma once
// A world with a screen of known size and one overlay canvas, for UI tests.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UI.h"

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(800, 600);
        engine::Input::Reset();
        canvas = engine::UI::CreateCanvas("Canvas");
        root = canvas->rectTransform();
    }
    void TearDown() override { engine::Input::Reset(); }

    engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pos, engine::Vector2 size,
                                engine::Vector2 pivot = {0.5f, 0.5f}) {
        return engine::UI::CreateRect(name, parent, anchorMin, anchorMax, pos, size, pivot);
    }
    // Centre of an element's rectangle in screen pixels.
    static engine::Vector2 Centre(engine::RectTransform* rt) {
        // Corners 0 and 2 are diagonal, so their mean is the centre wherever the pivot lies.
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    void Click(engine::Vector2 p) {
        engine::Input::QueueMousePosition(p);
        engine::Input::QueueMouseButton(0, true);
        // Press and release get a step each, so the button is seen held before it is let go.
        world.Step(0.016f);
        engine::Input::QueueMouseButton(0, false);
        world.Step(0.016f);
    }

    engine::World world;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;
};
