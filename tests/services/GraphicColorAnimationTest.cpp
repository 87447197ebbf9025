// A clip's colour curve drives a UI graphic (a fading popup panel, a blinking hint).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

using namespace engine;

// The Animator sits on Panel, and the curve's path "Fill" is looked up among its children.
TEST(GraphicColorAnimation, ColourCurveFadesAnImage) {
    World world;
    GameObject* panel = GameObject::Create("Panel");
    GameObject* child = GameObject::Create("Fill");
    child->transform()->SetParent(panel->transform(), false);
    auto* image = child->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 1));
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "layers": [{"name": "Base", "states": [{"name": "Fade", "clip": {
        "length": 1.0,
        "curves": [{"path": "Fill", "property": "color.a", "keys": [[0, 1], [1, 0]]}]}}]}]})"),
                                                   "inline");
    auto* animator = panel->AddComponent<Animator>();
    animator->SetController(controller);
    // Alpha runs from 1 at 0 s to 0 at 1 s, so halfway through it is about 0.5.
    animator->Update(0.5f);
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f) << "the other channels keep their value";
    // The total is now 1.1 s, past the clip's length of 1.0. The alpha must hold the last key's 0;
    // a clip that started over would show about 0.9.
    animator->Update(0.6f);
    EXPECT_NEAR(image->color().a, 0.0f, 1e-4f);
}
