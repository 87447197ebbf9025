// In the street: arrows to the bins ahead that are off screen, and the start screen's typed hint.
#include <gtest/gtest.h>

#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/flow/GameplayEvents.h"
#include "game/street/BinMarkers.h"
#include "game/street/TextWriter.h"

using namespace engine;

namespace {

// The tests drive the real street scene and read its state back between frames. The first compares
// two counts: the targets being tracked, which drop when the truck passes a bin, and the
// indicators switched on among them, which also depend on what the camera sees. It then completes
// the level and disables the component to check what each of those steps switches off. The second
// test samples the same text component twice, once partly typed and once after 240 further frames.
class BinMarkersTest : public StreetFixture {
protected:
    void OnLoaded() override { Screen::SetSize(1280, 720); }
    BinMarkers* markers() const { return world.FindObjectOfType<BinMarkers>(); }
    // A target with a null or inactive indicator adds nothing, so the result can be lower than
    // targetCount(). Call it after StartGame(), because indicators() is null before that.
    int Shown() const {
        int n = 0;
        for (const auto& d : markers()->indicators()->targetData()) n += d.indicator && d.indicator->activeSelf();
        return n;
    }
};

TEST_F(BinMarkersTest, ArrowsPointToTheBinsAheadUntilTheTruckPassesThem) {
    ASSERT_NE(markers(), nullptr);
    EXPECT_EQ(markers()->indicators(), nullptr) << "nothing before a run starts";
    StartGame();
    ASSERT_NE(markers()->indicators(), nullptr);
    int ahead = markers()->targetCount();
    EXPECT_EQ(ahead, 12) << "every bin lies ahead of the truck at the start";
    Step(90);  // the camera moves from the intro to the truck
    EXPECT_GE(Shown(), 1) << "the bins down the street are off screen";
    for (const auto& d : markers()->indicators()->targetData()) {
        if (!d.indicator || !d.indicator->activeSelf()) continue;
        Vector3 p = d.indicator->transform()->localPosition();
        // Local positions count from the screen centre, so 1280x720 gives half sizes of 640 and
        // 360. With a border of 60 and a tolerance of 1, a marker passes at |x| >= 579 or |y| >=
        // 299.
        bool atEdge = std::abs(p.x) >= 640 - 60 - 1 || std::abs(p.y) >= 360 - 60 - 1;
        EXPECT_TRUE(atEdge) << "a marker sits at the screen edge: " << p.x << "," << p.y;
    }

    engine::Transform* first = Find("Bin01")->transform();
    Press(GameScreenButtonType::Forward);
    // The truck drives towards smaller x, so it has passed the bin once its x is more than 2 below
    // the bin's.
    ASSERT_TRUE(StepUntil([&] { return truck->transform()->position().x < first->position().x - 2; }, 20));
    Release(GameScreenButtonType::Forward);
    Step();
    EXPECT_LT(markers()->targetCount(), ahead) << "a passed bin is no longer marked";
    for (const auto& t : markers()->indicators()->targets()) EXPECT_NE(t.get(), first);

    GameplayEvents::SendLevelCompleteEvent();
    Step();
    EXPECT_EQ(Shown(), 0) << "hidden once the run ends";
    markers()->SetEnabled(false);
    EXPECT_TRUE(OnScreenIndicators::s_showing) << "shared showing is left on for other scenes";
}

TEST_F(BinMarkersTest, TheStartScreenHintTypesItselfOut) {
    ASSERT_NE(CurrentScreen(), nullptr);
    engine::Transform* found = CurrentScreen()->transform()->Find("Safe/Hint");
    ASSERT_NE(found, nullptr);
    GameObject* hint = found->gameObject();
    auto* writer = hint->GetComponent<VTGameplay::TextWriter>();
    ASSERT_NE(writer, nullptr);
    Text* text = hint->GetComponent<Text>();
    const std::string full = "Hold GO to drive, hold ARM to grab the bins";
    EXPECT_EQ(writer->message(), full);
    EXPECT_LT(text->text().size(), full.size()) << "still typing a few frames in";
    // rfind with position 0 can match at index 0 and nowhere else, which makes this a prefix test.
    // An empty text passes too.
    EXPECT_EQ(full.rfind(text->text(), 0), 0u) << "a beginning of the hint";
    Step(240);
    EXPECT_EQ(text->text(), full);
}

}  // namespace
