/*
 * Tests how ranked players appear on screen, from one cell up to the widgets that fill many. Cells
 * and players are built by hand; a world step then lets the shared static Ranking sort its players
 * and the widgets read the result. The real-time widget works with a fixed set of cells plus an
 * extra one for the local player, while the other widget copies a template cell into a layout.
 * Most checks go through Shown, which turns a cell into a short string.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "kit/motion/RankedPlayer.h"
#include "kit/motion/Ranking.h"
#include "kit/motion/RankingCell.h"
#include "kit/motion/RankingWidget.h"
#include "kit/motion/RealTimeRankingWidget.h"

using namespace engine;
using namespace VTGameplay;

namespace {

class RankingCellTest : public ::testing::Test {
protected:
    // The ranking is static and outlives each test's world, so players of an earlier test have to
    // be cleared out.
    void SetUp() override { Ranking::Clear(); }

    // A cell whose texts and images live on child objects, as in the cell templates.
    RankingCell* Cell(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        auto* cell = go->AddComponent<RankingCell>();
        // Gives each text and image an object of its own under the cell, so hiding the cell's
        // object hides them with it.
        auto child = [&](const char* n) {
            GameObject* c = GameObject::Create(n);
            c->transform()->SetParent(go->transform(), false);
            return c;
        };
        cell->m_nameText = child("Name")->AddComponent<Text>();
        cell->m_pointsText = child("Points")->AddComponent<Text>();
        cell->m_positionText = child("Position")->AddComponent<Text>();
        cell->m_background = child("Background")->AddComponent<Image>();
        cell->m_icon = child("Icon")->AddComponent<Image>();
        return cell;
    }
    // Creating the component is enough to enter the ranking; no explicit registration is needed
    // here.
    RankedPlayer* Player(const std::string& name, int points, bool local = false) {
        auto* p = GameObject::Create(name)->AddComponent<RankedPlayer>();
        p->Init(name, local);
        p->SetPoints(points);
        return p;
    }
    // Checks the cell's own active flag first, since a hidden cell may still hold the text of an
    // earlier player.
    static std::string Shown(RankingCell* cell) {
        if (!cell->gameObject()->activeSelf()) return "hidden";
        return cell->m_positionText->text() + " " + cell->m_nameText->text();
    }
    World world;
};

}  // namespace

TEST_F(RankingCellTest, CellShowsNamePointsPositionAndColours) {
    RankingCell* cell = Cell("Row");
    cell->m_colorLocalPlayerDifferent = true;
    cell->m_fontSizeChangePerPosition = 2;
    cell->m_nameText->SetFontSize(30);
    RankedPlayer* me = Player("Me", 12, true);
    // Positions count from 0 and are shown from 1, so the first place reads "1".
    cell->Init(me, 0);
    EXPECT_EQ(cell->m_nameText->text(), "Me");
    EXPECT_EQ(cell->m_pointsText->text(), "12pts");
    EXPECT_EQ(cell->m_positionText->text(), "1");
    EXPECT_EQ(cell->m_background->color(), Color::gray());
    EXPECT_EQ(cell->m_nameText->color(), Color::gray());
    EXPECT_EQ(cell->m_icon->color(), Color::yellow());
    EXPECT_EQ(cell->m_nameText->resizeTextMaxSize(), 30);

    struct Case {
        int position;
        // Icon colours by place are yellow, gray, magenta and, from the fourth on, black.
        Color icon;
    } cases[] = {{1, Color::gray()}, {2, Color(1, 0, 1, 1)}, {3, Color::black()}, {9, Color::black()}};
    RankedPlayer* other = Player("Bot", 3);
    for (const Case& c : cases) {
        // The cell that just showed the local player is used again, so its gray background and
        // yellow icon have to be replaced on each Init.
        cell->Init(other, c.position);
        EXPECT_EQ(cell->m_icon->color(), c.icon) << c.position;
        EXPECT_EQ(cell->m_background->color(), Color::black());
        // The size is taken from the original 30 each time: 28, 26, 24 and 12. Shrinking the
        // previous result instead would give 28, 24, 18 and 0.
        EXPECT_EQ(cell->m_nameText->resizeTextMaxSize(), 30 - 2 * c.position);
        EXPECT_EQ(cell->m_positionText->text(), std::to_string(c.position + 1));
    }
    cell->m_pointsText = nullptr;
    cell->Init(other, 0);  // points text is optional
    EXPECT_EQ(cell->m_nameText->text(), "Bot");
}

TEST_F(RankingCellTest, RealTimeWidgetShowsTheLocalPlayerInTheExtraCell) {
    std::vector<RankingCell*> cells{Cell("A"), Cell("B"), Cell("C")};
    RankingCell* extra = Cell("Extra");
    GameObject* go = GameObject::Create("Widget");
    // Kept inactive so that the cells are assigned before the widget starts.
    go->SetActive(false);
    auto* widget = go->AddComponent<RealTimeRankingWidget>();
    widget->SetElements(cells);
    widget->SetExtraElement(extra);
    go->SetActive(true);

    Player("Two", 2);
    world.Step(0.1f);
    EXPECT_EQ(Shown(cells[0]), "1 Two");
    EXPECT_EQ(Shown(cells[1]), "hidden");
    EXPECT_EQ(Shown(cells[2]), "hidden");
    EXPECT_EQ(Shown(extra), "hidden") << "no local player ranked";

    Player("One", 5);
    Player("Three", 1);
    RankedPlayer* me = Player("Me", 0, true);
    Player("Five", -1);
    // The order is now One 5, Two 2, Three 1, Me 0, Five -1. Me is fourth with only three cells,
    // so the extra cell shows it; Five appears nowhere.
    world.Step(0.1f);
    EXPECT_EQ(Shown(cells[0]), "1 One");
    EXPECT_EQ(Shown(cells[2]), "3 Three");
    EXPECT_EQ(Shown(extra), "4 Me");

    me->AddPoints(10);
    // With 10 points Me moves into the first cell, and the extra cell hides so that the player is
    // not shown twice.
    world.Step(0.1f);
    EXPECT_EQ(Shown(cells[0]), "1 Me");
    EXPECT_EQ(Shown(extra), "hidden");
}

TEST_F(RankingCellTest, WidgetBuildsOneCellPerParticipantInOrder) {
    Player("Low", 1);
    Player("High", 9);
    // Lets the ranking sort itself before the widget exists, so that the widget builds from a
    // settled order.
    world.Step(0.1f);
    RankingCell* model = Cell("Model");
    GameObject* layoutObject = GameObject::Create("Layout");
    auto* layout = layoutObject->AddComponent<VerticalLayoutGroup>();
    auto* widget = GameObject::Create("Table")->AddComponent<RankingWidget>();
    widget->SetCellModel(model);
    widget->SetLayout(layout);
    world.Step(0.1f);
    ASSERT_EQ(layoutObject->transform()->childCount(), 2);
    auto* first = layoutObject->transform()->GetChild(0)->gameObject()->GetComponent<RankingCell>();
    auto* second = layoutObject->transform()->GetChild(1)->gameObject()->GetComponent<RankingCell>();
    // Shown reads through both pointers, so a missing component has to end the test here.
    ASSERT_TRUE(first && second);
    // The copies show different names while the template stays empty, so each copy's text fields
    // must point at its own children and not at the template's.
    EXPECT_EQ(Shown(first), "1 High");
    EXPECT_EQ(Shown(second), "2 Low");
    EXPECT_EQ(model->m_nameText->text(), "") << "the template itself is left alone";
}
