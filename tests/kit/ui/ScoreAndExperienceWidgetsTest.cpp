// The score widget in its three roles and the XP bar.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/ScoreManager.h"
#include "kit/ui/ExperienceWidget.h"
#include "kit/ui/ScoreWidget.h"
#include "services/Vostel.h"

using VTGameplay::ExperienceManager;
using VTGameplay::ScoreManager;
using VTUserInterface::ExperienceWidget;
using VTUserInterface::ScoreWidget;

namespace {

// Non-owning pointers. MakeTexts fills them by position, so the field order here must match the
// order in which it creates the objects.
struct ScoreTexts {
    engine::Text* score;
    engine::Text* best;
    engine::Text* session;
};

ScoreTexts MakeTexts() {
    return {engine::GameObject::Create("Score")->AddComponent<engine::Text>(),
            engine::GameObject::Create("Best")->AddComponent<engine::Text>(),
            engine::GameObject::Create("Session")->AddComponent<engine::Text>()};
}

}  // namespace

TEST(ScoreWidgetTest, DuringTheGameItFollowsEachScore) {
    uitest::ServicesWorld s;
    ScoreManager* manager = ScoreManager::Instance();
    manager->AddScore(80);
    // Closes the 80-point run: it becomes the best and the score returns to 0, which is what the
    // new widget shows first.
    manager->UpdateScores();
    ScoreWidget* widget = uitest::SpawnWidget("ScoreWidget", engine::UI::CreateCanvas("Canvas", 0)->transform())
                              ->GetComponent<ScoreWidget>();
    s.Frames(1);
    EXPECT_EQ(uitest::TextAt(widget, "Score"), "0");
    EXPECT_EQ(uitest::TextAt(widget, "BestPill/Best"), "80");
    manager->AddScore(15);
    // No frame is stepped after AddScore, so the label is updated within the call itself.
    EXPECT_EQ(uitest::TextAt(widget, "Score"), "15");
    manager->AddScore(0);
    // SetScore replaces the value: 15 becomes 99, not 114.
    manager->SetScore(99);
    EXPECT_EQ(uitest::TextAt(widget, "Score"), "99");

    // Another placement: its own bests.
    VTCore::Vostel::SetInt(ScoreManager::SAVE_KEY, 500, "Arcade");
    // Each placement stores its best under its own name. The switch drops the running 99 back to 0
    // and shows the 500 stored for Arcade, not the 80 from before.
    manager->ChangePlacement("Arcade");
    EXPECT_EQ(uitest::TextAt(widget, "Score"), "0");
    EXPECT_EQ(uitest::TextAt(widget, "BestPill/Best"), "500");
}

TEST(ScoreWidgetTest, GameOverClosesTheRunOnceAndTagsRecords) {
    // Records must be strictly beaten: 100 against a best of 100 earns no tag. A run of 70 against
    // a best of 100 and a session best of 40 earns the daily tag only. When both records fall, as
    // with 150 against 100 and 60, the best tag wins and the daily tag stays off.
    struct Case {
        const char* name;
        int best, session, score;
        bool useUpdated;
        bool bestTag, dailyTag, showsOnNoBest, showsOnNoSessionBest;
    } cases[] = {
        {"new best", 100, 60, 150, false, true, false, false, false},
        {"new best, updated records first", 100, 60, 150, true, true, false, false, false},
        {"equal to the best", 100, 100, 100, false, false, false, true, true},
        {"best since the start only", 100, 40, 70, false, false, true, true, false},
        {"nothing beaten", 100, 90, 50, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps the records of one from leaking into the next.
        uitest::ServicesWorld s;
        VTCore::Vostel::SetInt(ScoreManager::SAVE_KEY, c.best, ScoreManager::DEFAULT);
        ScoreManager* manager = ScoreManager::Instance();
        // This first run sets the session best. In every row it is no higher than the stored best,
        // so closing it leaves that best as seeded.
        manager->AddScore(c.session);
        manager->UpdateScores();
        manager->AddScore(c.score);

        engine::GameObject* host = engine::GameObject::Create("GameOver");
        // The host stays inactive while the widget gets its role, texts and tags, because
        // activation is what closes the run and reads them.
        host->SetActive(false);
        auto* widget = host->AddComponent<ScoreWidget>();
        ScoreTexts t = MakeTexts();
        engine::GameObject* bestTag = engine::GameObject::Create("BestTag");
        engine::GameObject* dailyTag = engine::GameObject::Create("DailyTag");
        engine::GameObject* onNoBest = engine::GameObject::Create("OnNoBest");
        engine::GameObject* onNoSession = engine::GameObject::Create("OnNoSession");
        widget->SetRole(ScoreWidget::TYPE::GAMEOVER);
        widget->SetTexts(t.score, t.best, t.session);
        widget->SetTags(bestTag, dailyTag);
        // The flag changes whether the records are updated before or after the comparison; the
        // first two rows expect the same outcome either way.
        widget->SetUseUpdatedRecords(c.useUpdated);
        widget->toDisableOnBest().push_back(onNoBest);
        widget->toDisableOnSessionBest().push_back(onNoSession);
        host->SetActive(true);
        s.Frames(1);

        EXPECT_EQ(bestTag->activeSelf(), c.bestTag) << c.name;
        EXPECT_EQ(dailyTag->activeSelf(), c.dailyTag) << c.name;
        // Objects in this list hide when the best is beaten, those in the other when the session
        // best is. A daily record alone therefore hides just the second.
        EXPECT_EQ(onNoBest->activeSelf(), c.showsOnNoBest) << c.name;
        EXPECT_EQ(onNoSession->activeSelf(), c.showsOnNoSessionBest) << c.name;
        // The texts show the run against the records it was played for.
        EXPECT_EQ(t.score->text(), std::to_string(c.score)) << c.name;
        // The old record is shown even when it was beaten: a run of 150 still displays 100,
        // although the manager already holds 150.
        EXPECT_EQ(t.best->text(), std::to_string(c.best)) << c.name;
        EXPECT_EQ(t.session->text(), std::to_string(c.session)) << c.name;
        // Closed once: the score is back to 0 and a new best is kept.
        EXPECT_EQ(manager->Score(), 0) << c.name;
        EXPECT_EQ(manager->BestScore(), std::max(c.best, c.score)) << c.name;
        // The record sound belongs to a new best; a session record alone does not play it.
        if (c.bestTag)
            EXPECT_EQ(s.EffectsClip(), s.sounds().NewRecord.clip()) << c.name;
        else
            EXPECT_NE(s.EffectsClip(), s.sounds().NewRecord.clip()) << c.name;
    }
}

namespace {

class ExperienceWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        widget = uitest::SpawnWidget("ExperienceWidget", engine::UI::CreateCanvas("Canvas", 0)->transform())
                     ->GetComponent<ExperienceWidget>();
        s.Frames(1);
    }
    // The shown fill after every step until it settles.
    std::vector<float> Steps() {
        std::vector<float> fills;
        // 200 steps of 0.03 s cover 6 s, enough to settle. Unchanged values are left out, so each
        // entry after the first is one movement of the bar, and the last is where it stopped.
        for (int i = 0; i < 200; ++i) {
            s.world.Step(0.03f);
            if (fills.empty() || fills.back() != widget->followValue()) fills.push_back(widget->followValue());
        }
        return fills;
    }
    float Fill() { return uitest::Child(widget, "Bar/Fill")->GetComponent<engine::Image>()->fillAmount(); }

    uitest::ServicesWorld s;
    ExperienceWidget* widget = nullptr;
};

}  // namespace

TEST_F(ExperienceWidgetTest, BarGrowsByQuartersThenByStepsAndSnapsDecreases) {
    // Without animation the bar is at 0.2 at once, which fixes the starting point of the count.
    widget->SetValue(0.2f, false);
    widget->SetValue(0.9f, true);
    EXPECT_FLOAT_EQ(Fill(), 0.2f) << "counting starts at the old target";
    std::vector<float> fills = Steps();
    ASSERT_GE(fills.size(), 4u);
    EXPECT_FLOAT_EQ(fills[0], 0.375f) << "a quarter of 0.7";
    EXPECT_FLOAT_EQ(fills.back(), 0.9f) << "ends exactly on the target";
    int fixedSteps = 0;
    float previous = 0.2f;
    // Each step covers a quarter of the remaining gap, but at least 0.02. From 0.2 the gap shrinks
    // from 0.7 to 0.525, 0.394 and so on; at about 0.07 a quarter falls below 0.02 and the fixed
    // steps take over. The loop leaves out the last entry, since the closing snap may be smaller
    // than 0.02.
    for (size_t i = 0; i + 1 < fills.size(); ++i) {
        const float step = fills[i] - previous;
        EXPECT_GE(step, 0.02f - 1e-5f) << "no step is below the smallest one";
        if (std::fabs(step - 0.02f) < 1e-5f) ++fixedSteps;
        previous = fills[i];
    }
    EXPECT_GE(fixedSteps, 2) << "the tail moves 0.02 a step";
    EXPECT_LT(0.9f - fills[fills.size() - 2], 0.02f) << "the last gap under a step snaps";
    EXPECT_FLOAT_EQ(Fill(), 0.9f);

    widget->SetValue(0.1f, true);
    // Slightly more than the 0.03 s used above, so a counting step is sure to fall within this
    // single frame.
    s.world.Step(0.031f);
    EXPECT_FLOAT_EQ(widget->followValue(), 0.1f) << "a decrease snaps at once";
}

TEST_F(ExperienceWidgetTest, XPFillsTheBarAndALevelUpJumpsToTheNewLevel) {
    ExperienceManager* xp = ExperienceManager::Instance();
    EXPECT_EQ(uitest::TextAt(widget, "LevelDisc/Level"), " 1 ");
    EXPECT_EQ(uitest::TextAt(widget, "NextDisc/Next"), " 2 ");
    // The widget follows the manager by itself: its target changes during the call, while the
    // shown fill catches up over later steps.
    xp->GiveXP(50);  // half way through level 1 (100 XP)
    EXPECT_FLOAT_EQ(widget->value(), 0.5f);
    EXPECT_LT(widget->followValue(), 0.5f) << "animated";
    Steps();
    EXPECT_FLOAT_EQ(Fill(), 0.5f);

    xp->GiveXP(125);  // 175 XP: level 2, (175 - 100) / (250 - 100)
    // Read with no step in between: the labels and the fill change together within GiveXP. The
    // fill is now measured inside level 2, where 75 of 150 XP gives 0.5 again.
    EXPECT_EQ(uitest::TextAt(widget, "LevelDisc/Level"), " 2 ");
    EXPECT_EQ(uitest::TextAt(widget, "NextDisc/Next"), " 3 ");
    EXPECT_FLOAT_EQ(widget->followValue(), 0.5f) << "no fill animation across a level";
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}
