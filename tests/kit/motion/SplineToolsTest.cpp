/*
 * Runs the components that consume a spline or a movement pattern through a stepped world and
 * inspects the scene objects they produce. In each test the component is added and configured
 * first, and its output is read after a world step, because that step is where the lines and
 * copies appear. The error cases leave out one required reference and look for the message in the
 * captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "kit/motion/PatternDrawer.h"
#include "kit/motion/PatternMovement.h"
#include "kit/motion/Spline.h"
#include "kit/motion/SplineDrawer.h"
#include "kit/motion/SplinePlacer.h"

using namespace engine;
using namespace VTGameplay;

namespace {
class SplineToolsTest : public ::testing::Test {
protected:
    World world;
};
}  // namespace

TEST_F(SplineToolsTest, DrawerSamplesTheSplineIntoANewLine) {
    auto* spline = GameObject::Create("Path")->AddComponent<Spline>();
    GameObject* go = GameObject::Create("Drawer");
    auto* drawer = go->AddComponent<SplineDrawer>();
    drawer->SetSpline(spline);
    auto material = std::make_shared<Material>("Line", Color::red());
    drawer->SetLineMaterial(material);
    drawer->SetLineCurve({{0, 0.5f}, {1, 0.1f}});
    drawer->SetUpdateInRealtime(true);
    // A step of zero length is enough to build the line. Settings given between adding the
    // component and this call are still picked up.
    world.Step(0.0f);
    LineRenderer* line = drawer->LineRender();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->name(), "LineRender");
    EXPECT_EQ(line->transform()->parent(), go->transform());
    // One hundred equal intervals need 101 samples, so sample 50 falls on t = 0.5 and the last one
    // on t = 1.
    ASSERT_EQ(line->positionCount(), 101);
    EXPECT_EQ(line->GetPosition(0), spline->GetPoint(0));
    EXPECT_EQ(line->GetPosition(50), spline->GetPoint(0.5f));
    EXPECT_EQ(line->GetPosition(100), spline->GetPoint(1));
    EXPECT_EQ(line->sharedMaterial(), material.get());
    EXPECT_EQ(line->widthCurve().front().value, 0.5f);

    spline->SetControlPoint(3, {4, 2, 0});
    // A step of nonzero length, so that the realtime refresh runs and the line built earlier picks
    // up the moved end point.
    world.Step(0.02f);
    EXPECT_EQ(line->GetPosition(100), Vector3(4, 2, 0)) << "refilled every physics step";
}

TEST_F(SplineToolsTest, DrawerUsesATemplateAsItIsAndNeedsASpline) {
    auto* spline = GameObject::Create("Path")->AddComponent<Spline>();
    GameObject* model = GameObject::Create("Model");
    auto* modelLine = model->AddComponent<LineRenderer>();
    // Width 2 marks the template. The drawer's own curve starts at 0.5, so the first width key
    // tells which of the two ended up on the copy.
    modelLine->SetWidth(2, 2);
    auto* drawer = GameObject::Create("Drawer")->AddComponent<SplineDrawer>();
    drawer->SetSpline(spline);
    drawer->SetLineTemplate(model);
    drawer->SetLineCurve({{0, 0.5f}});
    drawer->SetAccuracy(4.5f);
    world.Step(0.0f);
    ASSERT_NE(drawer->LineRender(), nullptr);
    // The drawer works on a copy, so the template's own line is a different component.
    EXPECT_NE(drawer->LineRender(), modelLine);
    EXPECT_EQ(drawer->LineRender()->positionCount(), 5) << "floor(4.5) + 1 samples";
    EXPECT_EQ(drawer->LineRender()->widthCurve().front().value, 2.0f) << "the width curve is not applied to a copy";

    LogCapture log;
    GameObject::Create("Lost")->AddComponent<SplineDrawer>();
    world.Step(0.0f);
    EXPECT_TRUE(log.Contains("Spline is null"));
}

TEST_F(SplineToolsTest, PlacerSpreadsCopiesAndFacesThemAlongThePath) {
    auto* spline = GameObject::Create("Path")->AddComponent<Spline>();
    GameObject* model = GameObject::Create("Tree");
    GameObject* go = GameObject::Create("Placer");
    auto* placer = go->AddComponent<SplinePlacer>();
    placer->SetSpline(spline);
    placer->SetObjectToSpawn(model);
    placer->SetFaceDirection(true);
    world.Step(0.0f);
    ASSERT_EQ(go->transform()->childCount(), 3) << "t = 0, 1/3, 2/3 and none at the end";
    // The copies stand at x = 1, 2 and 3, and the end of the path at x = 4 stays empty.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(go->transform()->GetChild(k)->position(), spline->GetPoint(k / 3.0f));
    // The look-at point is the placer's own position plus the spline's velocity, (3, 0, 0) here,
    // which the copies before it face along +x.
    EXPECT_EQ(go->transform()->GetChild(0)->forward(), Vector3(1, 0, 0));
    // The third copy stands at (3, 0, 0), exactly on the look-at point, so it has no direction to
    // face and is left out of the check.
    EXPECT_EQ(go->transform()->GetChild(1)->forward(), Vector3(1, 0, 0));

    LogCapture log;
    GameObject::Create("NoTemplate")->AddComponent<SplinePlacer>()->SetSpline(spline);
    // Each object lacks one reference and has the other, so each of the two messages can be tied
    // to its own missing part.
    GameObject::Create("NoSpline")->AddComponent<SplinePlacer>()->SetObjectToSpawn(model);
    world.Step(0.0f);
    EXPECT_TRUE(log.Contains("Object to spawn on spline is null"));
    EXPECT_TRUE(log.Contains("Spline is null"));
}

TEST_F(SplineToolsTest, PatternDrawerLinesUpPositionMovements) {
    GameObject* go = GameObject::Create("Mover");
    // Kept inactive while components are added and set up, so that activation finds both movements
    // with their final types and end points.
    go->SetActive(false);
    auto* move = go->AddComponent<PatternMovement>();
    move->SetPatternType(PatternMovement::TYPE::POSITION);
    move->SetInitial({1, 0, 0});
    move->SetEnd({1, 5, 0});
    // A movement of another type on the same object must be passed over, or there would be a
    // second child line.
    go->AddComponent<PatternMovement>()->SetPatternType(PatternMovement::TYPE::SCALE);
    go->AddComponent<PatternDrawer>();
    go->SetActive(true);
    world.Step(0.0f);
    ASSERT_EQ(go->transform()->childCount(), 1) << "one line per position movement";
    auto* line = go->transform()->GetChild(0)->gameObject()->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positions(), std::vector<Vector3>({{1, 0, 0}, {1, 5, 0}}));
}
